#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/frame/binding/contracts.h"

namespace VuzavErizevo {

class ReflectionCache;

enum class BindingFilter { Commands = 0, Properties = 1 };
constexpr auto EnumNames(BindingFilter) {
    return std::array{"Commands", "Properties"};
}

/// One binding of a binder: the model's member that it follows, and what the value is handed to.
struct BindingInfo {
    void Describe(Fields& fields) {
        fields("BindingName", BindingName)("MemberName", MemberName)("Filters", Filters);
    }

    std::string BindingName;  // a label
    std::string MemberName;
    BindingFilter Filters = BindingFilter::Properties;
    Delegate<void(const AnyValue&)> Action;
};

/// The base of a binder on a view: it hands each change of its model's members to the binding
/// that follows the member. It acts only while enabled, and not in a template.
class BindingBase : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override { Init(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAppQuit() override { IsApplicationQuit = true; }

    const Ptr<IObservableModel>& Model() const { return _model; }
    /// An equal model changes nothing.
    void SetModel(const Ptr<IObservableModel>& model);
    virtual void OnBindingMessage(const ObservableMessage& m);
    /// Reads every followed member from the model.
    void OnBindingRefresh() { OnModelChanged(); }
    /// None, with a warning, without a model.
    AnyValue GetValue(const std::string& memberName);
    void DebugInfo();

    bool DebugMode = false;
    std::string BinderName;
    bool IsApplicationQuit = false;

protected:
    virtual void BeforeModelChanged() {}
    virtual void OnModelChanged();
    virtual void Init() = 0;
    /// Its binding infos, in their order of declaration; asked for once.
    virtual void ListBindingInfos(std::vector<BindingInfo*>& into) = 0;

    const std::vector<BindingInfo*>& Infos();
    bool Acting() const;

private:
    Ptr<IObservableModel> _model;
    std::optional<std::vector<BindingInfo*>> _infoCache;
};

/// Runs the handlers of a command, which a view names. A button on the same object runs it when
/// its click is not taken already.
class CammandBinder final : public BindingBase {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override { CmdHandler.Clear(); }
    void OnBindingMessage(const ObservableMessage&) override {}

    const std::string& Cammand() const { return CmdBinding.MemberName; }
    void Execute();
    void AddCmdHandler(const Delegate<>& handler) { CmdHandler += handler; }
    void RemoveCmdHandler(const Delegate<>& handler) { CmdHandler -= handler; }

    BindingInfo CmdBinding{.BindingName = "Cammand"};

protected:
    void Init() override;
    void ListBindingInfos(std::vector<BindingInfo*>& into) override { into.push_back(&CmdBinding); }

private:
    bool IsInit = false;
    Event<> CmdHandler{this};
};

/// On a view's root: relays a model's notices to the binders that it lists, and gives their
/// commands to a command provider.
class BindingContext final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    const Ptr<IObservableModel>& Model() const { return _BindingModel; }
    /// The binders leave the model before, and take the new one.
    void SetModel(const Ptr<IObservableModel>& model);
    const Ref<Object>& CmdProvider() const { return _CmdProvider; }
    /// An object with a table of members, some marked `CmdAttribute`, or null.
    void SetCmdProvider(const Ref<Object>& provider);

    /// The class among `ModelTypes` of the full name `ModelFullName` that is a model, or null;
    /// the same for `CmdFullName` and a command provider.
    const ReflectionCache* GetDataType() const;
    const ReflectionCache* GetCmdType() const;
    /// The classes with tables that are models or command providers, by name, and their
    /// namespaces.
    static std::vector<const ReflectionCache*> ModelTypes();
    static std::vector<std::string> NameSpaces();

    std::string ModelNamespace;
    std::string ModelFullName;
    std::string ModelType;
    std::string CmdFullName;
    std::string CmdTypeName;
    std::vector<Ref<BindingBase>> BinderLst;

private:
    void Relay(const ObservableMessage& m);
    void OnProviderRemoved();
    void OnProviderSet();

    const ReflectionCache* _cmdType = nullptr;
    Ptr<IObservableModel> _BindingModel;
    Ref<Object> _CmdProvider;
    std::vector<Ref<CammandBinder>> CmdBinderLst;
    std::vector<std::pair<Ref<CammandBinder>, Delegate<>>> attachedCommands;
};

/// Names the class of the model that a binder follows.
class NBBindingContext : public Component {
public:
    void Describe(Fields& fields) override;

    std::string ModelNamespace;
    std::string ModelFullName;
    std::string ModelType;  // the class name, under which the object registry holds the model
};

/// A binder that follows the model set on it, or else the one that the object registry holds
/// under `ModelType`.
class NBModelBinder : public NBBindingContext {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnAppQuit() override { IsApplicationQuit = true; }

    /// Its own model, else the registered one.
    Ptr<IObservableModel> Model() const;
    Ref<IObservableModel> RegistModel() const;
    void SetModel(const Ptr<IObservableModel>& model);
    virtual void OnBindingMessage(const ObservableMessage& m);
    void OnBindingRefresh() { OnModelChanged(); }
    AnyValue GetValue(const std::string& memberName) const;

    std::string BinderName;
    bool DebugMode = false;
    bool IsApplicationQuit = false;

protected:
    virtual void BeforeModelChanged() {}
    virtual void OnModelChanged();
    virtual void Init() = 0;
    /// Fills `_infoCache`, once.
    virtual void RegisterBindingInfos() = 0;

    std::vector<BindingInfo*> _infoCache;

private:
    const std::vector<BindingInfo*>& Infos();
    bool Acting() const;
    void Subscribe(const Ptr<IObservableModel>& model);
    void Unsubscribe(const Ptr<IObservableModel>& model);

    Ptr<IObservableModel> _model;
    bool infosRegistered = false;
};

}  // namespace VuzavErizevo
