#pragma once

#include <memory>

/// The graphics device's copy of a texture or mesh; it goes when its asset does.
struct GpuResource {
    virtual ~GpuResource() = default;
};

using GpuSlot = std::unique_ptr<GpuResource>;
