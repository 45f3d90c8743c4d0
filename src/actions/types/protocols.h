#pragma once

#include <string>

#include "actions/types/blend.h"

/// What drawable nodes would offer. No node of the library draws, so none implements them yet.
namespace ZiDadiva {

class ICCBlendProtocol {
public:
    virtual ~ICCBlendProtocol() = default;

    virtual CCBlendFunc BlendFunc() const = 0;
    virtual void SetBlendFunc(CCBlendFunc value) = 0;
};

class ICCTextureProtocol : public ICCBlendProtocol {
public:
    /// A handle of the graphics library.
    virtual int Texture() const = 0;
    virtual void SetTexture(int value) = 0;
};

class ICCLabelProtocol {
public:
    virtual ~ICCLabelProtocol() = default;

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual void SetString(const std::string& label) = 0;
    virtual std::string GetString() const = 0;
};

class ICCProjectionProtocol {
public:
    virtual ~ICCProjectionProtocol() = default;

    virtual void UpdateProjection() = 0;
};

}  // namespace ZiDadiva
