/*
 * Exercises data binding from a model to the labels and buttons of a view. Reflection tables,
 * filled during static initialisation, let members be reached by name; a BindingContext hands its
 * model to the binders beneath it, and the model's change notices then carry new values to the
 * texts. Commands travel the other way, from a tapped button through its binder to a method of the
 * provider set on the context. The fixture builds one view from kScoreView, and tests swap models
 * or providers on it and read the outcome. The object registry, through which a binder can find a
 * model by class name, and the conversion of values are also tested directly.
 */
#include <gmock/gmock.h>

#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "engine/ui/text/text.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/frame/binding/binders.h"
#include "ui/frame/binding/object_registry.h"
#include "ui/frame/binding/observable.h"
#include "ui/frame/binding/reflection.h"
#include "ui/frame/windows/ui_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

using namespace VuzavErizevo;

/// The model of the view below: a title, a count, and a few ways to change them by name.
class Scoreboard : public ObservableObject {
public:
    Scoreboard() : ObservableObject(typeid(Scoreboard)) {}

    const std::string& Title() const { return title; }
    // Passes on the result of Set, which is false when the new value equals the stored one;
    // observers hear nothing in that case.
    bool SetTitle(const std::string& value) { return Set(title, value, "Title"); }
    int Count() const { return count; }
    void SetCount(int value) { Set(count, value, "Count"); }
    // Changes count directly and not through Set, so no notice goes out and a bound label keeps
    // its old text. Reset and Tick do the same.
    int AddPoints(int points) { return count += points; }
    void Reset() { count = 0; }
    // The increment stands before the first wait, so a routine that ran at all would leave count
    // above zero. The test of members by name relies on this to tell that Tick was not started.
    Routine Tick(int steps) {
        for (int step = 0; step < steps; ++step) {
            ++count;
            co_await NextFrame();
        }
    }

    // Public so that the table can take its address as a field. Assigning it tells no observer.
    int bonus = 0;

private:
    std::string title;
    int count = 0;
};

// The bool exists to give the registration chain something to initialise. The order of entries
// matters: two of them are called "Count", and a lookup by name yields the property because it
// comes first. Title is given a getter alone, so the table offers no way to set it.
const bool scoreboardTable = VuzavErizevo::Reflect<Scoreboard>()
                                 .Base<ObservableObject>()
                                 .Property("Title", &Scoreboard::Title)
                                 .Property("Count", &Scoreboard::Count, &Scoreboard::SetCount)
                                 .Method("AddPoints", &Scoreboard::AddPoints)
                                 .Method("Reset", &Scoreboard::Reset)
                                 .Method("Count", &Scoreboard::Reset)  // shadowed by the first
                                 .Method("Tick", &Scoreboard::Tick)
                                 .Field("bonus", &Scoreboard::bonus)
                                 .Register();
const bool observableTable = VuzavErizevo::Reflect<ObservableObject>().Register();

/// A model that the object registry files under its class name.
class Weather final : public Scoreboard {
public:
    // The base constructor passes on typeid(Scoreboard), so the class to file under has to be
    // named here. Constructing a second Weather takes over the key from the first.
    Weather() { ObjectRegistor::Instance().ModelObjsResistor.AddInstance(*this, typeid(Weather)); }
};

/// Registers itself as its class says.
class Forecast final : public ObservableObject {
public:
    // While the base constructor runs, the object's dynamic type is not yet Forecast, so the type
    // is handed over explicitly. With it the mark in the table below can be found, and the object
    // is filed without an AddInstance here.
    Forecast() : ObservableObject(typeid(Forecast)) {}
};

const bool forecastTable = VuzavErizevo::Reflect<Forecast>()
                               .Base<ObservableObject>()
                               .Mark(ObjectRegistAttribute{})
                               .Register();
const bool weatherTable = VuzavErizevo::Reflect<Weather>().Base<Scoreboard>().Register();

/// Puts the text of the member it follows on its object's text.
class TestTextBinder final : public BindingBase {
public:
    // The base's fields are described first, so the view text can set them as well as "Text",
    // which is the key used in kScoreView.
    void Describe(Fields& fields) override {
        BindingBase::Describe(fields);
        fields("Text", Text);
    }

    BindingInfo Text;

protected:
    void Init() override { Text.Action = {this, &TestTextBinder::Show}; }
    // Hands out the address of a member, so the pointer is valid only as long as this component
    // lives.
    void ListBindingInfos(std::vector<BindingInfo*>& into) override { into.push_back(&Text); }

private:
    // Called with the bound member's value: a count of 3 shows as "3", and none shows as a dash.
    // The leading colons in ::Text pick the component class, since plain Text in this class is the
    // BindingInfo.
    void Show(const AnyValue& value) {
        Node()->GetComponent<::Text>()->SetText(value.IsNone() ? "-" : ValueText(value));
    }
};
REGISTER_COMPONENT(TestTextBinder);

/// The same for a binder that finds its model by class name.
class TestModelText final : public NBModelBinder {
public:
    void Describe(Fields& fields) override {
        NBModelBinder::Describe(fields);
        fields("Text", Text);
    }

    BindingInfo Text;

protected:
    void Init() override { Text.Action = {this, &TestModelText::Show}; }
    // This base collects its bindings in a cache of its own, where BindingBase asks for them
    // through a list passed in. The pointer again leads to a member of this object.
    void RegisterBindingInfos() override { _infoCache.push_back(&Text); }

private:
    void Show(const AnyValue& value) { Node()->GetComponent<::Text>()->SetText(ValueText(value)); }
};
REGISTER_COMPONENT(TestModelText);

/// Takes the view's commands.
class Referee final : public Object, public ICammandProvider {
public:
    void confirm() { ++confirmed; }
    void cancel() { ++cancelled; }

    int confirmed = 0;
    int cancelled = 0;
};

// With applies to the entry just before it, so a command's name must follow its method directly.
// The view's CmdBinding asks for "confirm" and reaches Referee::confirm through this table.
const bool refereeTable = VuzavErizevo::Reflect<Referee>()
                              .Method("confirm", &Referee::confirm)
                              .With(CmdAttribute{"confirm"})
                              .Method("cancel", &Referee::cancel)
                              .With(CmdAttribute{"cancel"})
                              .Register();

// Title and Count follow a member through MemberName. Silent gives a BindingName but no MemberName
// and is absent from BinderLst, so its written text has to survive a change of model.
constexpr std::string_view kScoreView = R"(
rect: {size: [600, 400]}
BindingContext: {BinderLst: [Title, Count, Confirm]}
+Title: {rect: {size: [400, 60], y: 100}, Text: {}, TestTextBinder: {Text: {MemberName: Title}}}
+Count: {rect: {size: [400, 60]}, Text: {}, TestTextBinder: {Text: {MemberName: Count}}}
+Silent: {rect: {size: [400, 60], y: -60}, Text: {text: unbound}, TestTextBinder: {Text: {BindingName: label}}}
+Confirm:
  use: kit/button
  label: OK
  rect: {y: -140}
  CammandBinder: {CmdBinding: {MemberName: confirm}}
)";

class DataBinding : public UiTest {
protected:
    std::string TextOf(std::string_view path) const { return view->Require<Text>(path)->GetText(); }

    // Declared before context, whose initialiser reads it: members are initialised in the order of
    // their declaration.
    Ref<SceneObject> view = AddView(kScoreView);
    Ref<BindingContext> context = view->GetComponent<BindingContext>();
};

TEST_F(DataBinding, AViewFollowsItsModelUntilTheModelIsReplaced) {
    const Ptr<Scoreboard> board = New<Scoreboard>();
    board->SetTitle("Round one");
    board->SetCount(3);
    // Gives the new view's components a frame before the model arrives. The texts are read
    // straight after SetModel, with no frame between, so the first refresh has to happen within
    // that call.
    RunFrames();
    context->SetModel(board);
    EXPECT_EQ(TextOf("Title"), "Round one");
    EXPECT_EQ(TextOf("Count"), "3");
    EXPECT_EQ(TextOf("Silent"), "unbound") << "a binding that follows no member is skipped";
    EXPECT_EQ(context->ModelType, "Scoreboard");
    // The class lies in an unnamed namespace, and the full name spells that out. A view that asks
    // for a model by ModelFullName has to write it the same way, as the last test does.
    EXPECT_EQ(context->ModelFullName, "(anonymous namespace)::Scoreboard");

    board->SetCount(4);
    EXPECT_EQ(TextOf("Count"), "4");

    std::vector<std::string> notices;
    // The lambda holds notices by reference, so the delegate must not be called once that vector
    // is gone.
    const Delegate<void(const ObservableMessage&)> listen{
        view, [&notices](const ObservableMessage& m) {
            notices.push_back(m.ToString() + " #" + std::to_string(m.ID));
        }};
    board->AddObserver(listen);
    EXPECT_FALSE(board->SetTitle("Round one")) << "an equal value tells nobody";
    // A notice sent by number instead of member name: the observer receives id 7 and the value 9,
    // and no label changes.
    board->NotifyUpdate(7, AnyValue(9));
    EXPECT_EQ(notices, (std::vector<std::string>{"BindingMessage  9 #7"}));
    EXPECT_EQ(TextOf("Count"), "4") << "a notice by id reaches no binding";
    board->RemoveObserver(listen);

    const Ptr<Scoreboard> next = New<Scoreboard>();
    context->SetModel(next);
    // The new model's count is 0, so the label is refreshed by the replacement itself, without a
    // change notice or a frame.
    EXPECT_EQ(TextOf("Count"), "0");
    for (const auto& binder : view->GetComponentsInChildren<BindingBase>())
        EXPECT_FALSE(binder->Model() == board);
    // The local pointer still keeps the old model alive, so an unchanged label shows that the
    // subscription was dropped and not that the model was gone.
    board->SetCount(5);
    EXPECT_EQ(TextOf("Count"), "0") << "the old model no longer reaches the view";

    board->Dispose();
    // After Dispose a lookup gives none, although count was set to 5 just above.
    EXPECT_TRUE(board->GetValue("Count").IsNone());
}

TEST_F(DataBinding, AButtonRunsTheProvidersCommandOfItsBindersName) {
    RunFrames();
    const Ptr<Referee> referee = New<Referee>();
    context->SetCmdProvider(referee);
    EXPECT_EQ(context->CmdTypeName, "Referee");
    // The tap goes through the button, while Execute further down calls the binder directly. Both
    // have to end in the same command.
    finger.Tap(view->Find("Confirm"));
    EXPECT_EQ(referee->confirmed, 1);
    EXPECT_EQ(referee->cancelled, 0);

    // A second handler would make the next execution count twice and take confirmed from 1 to 3
    // instead of 2.
    context->SetCmdProvider(referee);  // set again: still one handler
    view->Require<CammandBinder>("Confirm")->Execute();
    EXPECT_EQ(referee->confirmed, 2);

    // A null provider detaches the command, so the tap that follows leaves the count at 2.
    context->SetCmdProvider(nullptr);
    finger.Tap(view->Find("Confirm"));
    EXPECT_EQ(referee->confirmed, 2);
    EXPECT_EQ(view->Require<CammandBinder>("Confirm")->CmdBinding.Filters, BindingFilter::Commands);
}

TEST_F(DataBinding, TheSampleStagesButtonsRunTheirCommands) {
    // Makes the sample folder a source of assets, which has to happen before "samples/stage" is
    // loaded.
    assets::AddRoot(build_paths::SourceDir() + "/docs/samples");
    const Ref<SceneObject> stage = assets::Load<SceneObject>("samples/stage")->Instantiate(canvas);
    RunFrames();
    const Ptr<Referee> referee = New<Referee>();
    stage->Require<BindingContext>("UIList/Scoreboard")->SetCmdProvider(referee);
    // One tap on the first button and two on the second: with different counts, swapped commands
    // could not pass unnoticed.
    finger.Tap(stage->Find("UIList/Scoreboard/offset/Body/Again"));
    finger.Tap(stage->Find("UIList/Scoreboard/offset/Body/Leave"));
    finger.Tap(stage->Find("UIList/Scoreboard/offset/Body/Leave"));
    EXPECT_EQ(referee->confirmed, 1);
    EXPECT_EQ(referee->cancelled, 2);
}

TEST_F(DataBinding, ABinderWithoutAModelWarnsAndGivesNone) {
    std::vector<std::string> lines;
    // The listener writes into lines by reference. Being declared after it, it is destroyed first
    // and cannot write to a vector that is gone.
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    // No model was set on the context in this test, so the lookup gives none and logs a warning
    // instead of failing.
    EXPECT_TRUE(view->Require<TestTextBinder>("Count")->GetValue("Count").IsNone());
    EXPECT_THAT(lines,
                testing::Contains(testing::StartsWith("Model is null ! Count TestTextBinder")));
}

TEST_F(DataBinding, MembersAreReachedByNameAndValuesConvertedToThem) {
    const Ptr<Scoreboard> board = New<Scoreboard>();
    ModelBinder access(*board);
    // The text is converted to the setter's parameter type before the call, so "12" arrives in
    // SetCount as the number 12.
    access.Command("Count", AnyValue(std::string("12")));
    EXPECT_EQ(board->Count(), 12) << "a property takes the text as a number";
    access.Command("bonus", AnyValue(7));
    EXPECT_EQ(board->bonus, 7);
    // The text "5" becomes the int parameter: 12 + 5 gives 17. The call without a value then gives
    // 17 again, so a missing value adds zero points.
    EXPECT_EQ(access.GetValue("AddPoints", AnyValue(std::string("5"))).As<int>(), 17);
    EXPECT_EQ(access.GetValue("AddPoints").As<int>(), 17) << "without a value, no argument";
    access.Command("Reset");
    EXPECT_EQ(board->Count(), 0);
    access.Command("Tick", AnyValue(3));
    EXPECT_EQ(board->Count(), 0) << "a routine runs only on a component, and this is none";
    // The conversion throws before the setter is reached, so count keeps its 0.
    EXPECT_THROW(access.Command("Count", AnyValue(std::string("twelve"))), std::invalid_argument);
    EXPECT_EQ(board->Count(), 0);

    // An unknown name gives none and logs an error; it does not throw.
    EXPECT_TRUE(access.GetValue("Nope").IsNone());
    ExpectLoggedError("Member not found ! Nope Scoreboard");

    const ReflectionCache& type = ReflectionCache::Get<Scoreboard>();
    ASSERT_TRUE(type.GetMember("Count"));
    EXPECT_EQ(type.GetMember("Count")->kind, Member::Kind::Property) << "the first of that name";
    EXPECT_FALSE(ReflectionExt::GetParamaterType(*type.GetMember("Reset")));
    // Setting a value on a method has to pass without an exception. Nothing else is checked here.
    ReflectionExt::SetMemberValue(*type.GetMember("Reset"), *board, AnyValue(4));
    // The typed getter does not throw on a member of another type: Title, a string, asked for as
    // an int gives a result that tests false.
    EXPECT_FALSE(ReflectionExt::GetMemberValue<int>(*type.GetMember("Title"), *board));
    EXPECT_EQ(ReflectionExt::GetMemberValue(*board, "Nothing").IsNone(), true);
    EXPECT_TRUE(type.IsOrDerivesFrom("VuzavErizevo::ObservableObject"));
    EXPECT_TRUE(type.isModel);
}

TEST_F(DataBinding, TextConvertsToTheStandardTypesAndToEnumerations) {
    const std::string twelve = "12";
    EXPECT_EQ(ConverterHelper::ConvertTo<int>(twelve).As<int>(), 12);
    EXPECT_EQ(ConverterHelper::ConvertTo<short>(twelve).As<short>(), 12);
    EXPECT_EQ(ConverterHelper::ConvertTo<double>(twelve).As<double>(), 12.0);
    EXPECT_EQ(ConverterHelper::ConvertTo<bool>(std::string("True")).As<bool>(), true);
    EXPECT_EQ(ConverterHelper::ConvertTo<std::string>(AnyValue(2.5f)).As<std::string>(), "2.5");
    EXPECT_EQ(
        ConverterHelper::ConvertTo<BindingFilter>(std::string("Properties")).As<BindingFilter>(),
        BindingFilter::Properties);
    // An enumeration reads its number as well as its spelling: "0" gives Commands.
    EXPECT_EQ(ConverterHelper::ConvertTo<BindingFilter>(std::string("0")).As<BindingFilter>(),
              BindingFilter::Commands);
    EXPECT_THROW(ConverterHelper::ConvertTo<int>(AnyValue(BindingFilter::Properties)),
                 std::invalid_argument)
        << "an enumeration's text is its spelling, which no number reads";
    // A target type without a conversion gives none, whereas text that does not fit a supported
    // type throws, as further down.
    EXPECT_TRUE(ConverterHelper::ConvertTo<std::vector<int>>(twelve).IsNone());
    EXPECT_TRUE(ConverterHelper::ConvertTo<int>(AnyValue()).IsNone());
    // With no target type the value comes back as it was.
    EXPECT_EQ(ConverterHelper::ConvertTo(nullptr, AnyValue(3)).As<int>(), 3);
    // The whole text has to be read: stopping at the point and returning 1 is not accepted.
    EXPECT_THROW(ConverterHelper::ConvertTo<int>(std::string("1.5")), std::invalid_argument);
    // 70000 exceeds 32767, the largest value of a 16-bit short, and is refused instead of wrapped.
    EXPECT_THROW(ConverterHelper::ConvertTo<short>(std::string("70000")), std::invalid_argument);
    EXPECT_THROW(ConverterHelper::ConvertTo<BindingFilter>(std::string("Fields")),
                 std::invalid_argument);
}

TEST_F(DataBinding, TheRegistryHoldsOneObjectAClassWeakly) {
    auto& models = ObjectRegistor::Instance().ModelObjsResistor;
    std::vector<std::string> lines;
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    const Ptr<Weather> first = New<Weather>();
    const Ptr<Weather> second = New<Weather>();
    EXPECT_EQ(models.GetInstance<Weather>("Weather"), second);
    EXPECT_THAT(lines, testing::Contains("has exist same key in dictionay Weather"));
    models.RemoveInstance(*first);
    EXPECT_FALSE(models.GetInstance<Weather>("Weather")) << "the key goes, whoever it led to";

    const Ptr<Referee> referee = New<Referee>();
    models.AddInstance(*referee);
    // Zero also shows that the removal above took the single Weather entry with it, though two
    // objects had been made.
    EXPECT_EQ(models.Count(), 0u) << "no model";
    ObjectRegistor::Instance().CmdObjsResistor.AddInstance(*referee);
    EXPECT_FALSE(ObjectRegistor::Instance().CmdObjsResistor.GetInstance<Weather>("Referee"))
        << "of another kind than asked for";

    Ptr<Forecast> forecast = New<Forecast>();
    EXPECT_EQ(models.GetInstance<IObservableModel>("Forecast"), forecast) << "marked in its table";
    // This was the only strong pointer, and the registry's entry does not keep the object alive.
    forecast = nullptr;
    RunFrames();
    // This lookup must come before the count, since it is what drops the dead object's entry.
    EXPECT_FALSE(models.GetInstance<IObservableModel>("Forecast"));
    EXPECT_EQ(models.Count(), 0u) << "a gone object leaves at its lookup";
}

TEST_F(DataBinding, AModelBinderFindsItsModelByClassName) {
    // Made before the view, so the registry already holds it under "Weather" when the binder
    // starts and looks for it.
    const Ptr<Weather> weather = New<Weather>();
    weather->SetCount(21);
    // Three ways to ask for a model: by short name, by full name on an inactive object, and by a
    // name that no model here has.
    const Ref<SceneObject> panelView = AddView(R"(
rect: {size: [300, 100]}
+Byname: {Text: {}, TestModelText: {ModelType: Weather, Text: {MemberName: Count}}}
+Base: {active: false, Text: {}, TestModelText: {ModelFullName: "(anonymous namespace)::Scoreboard", Text: {MemberName: Title}}}
+Other: {Text: {}, TestModelText: {ModelFullName: Elsewhere, Text: {MemberName: Title}}}
)");
    RunFrames();
    EXPECT_EQ(panelView->Require<Text>("Byname")->GetText(), "21") << "refreshed as it started";
    weather->SetCount(22);
    EXPECT_EQ(panelView->Require<Text>("Byname")->GetText(), "22");

    const Ptr<Scoreboard> board = New<Scoreboard>();
    board->SetTitle("Finals");
    const Ref<RoDurir::UIPanel> panel = panelView->AddComponent<RoDurir::UIPanel>();
    // Offers the model to the binders below the panel. Base asks for Scoreboard and takes it even
    // while inactive; Other asks for another class and stays without one.
    panel->SetBindersModel(board);
    const Ref<TestModelText> inactive = panelView->Require<TestModelText>("Base");
    EXPECT_EQ(inactive->Model(), board) << "the model's base class, and inactive";
    EXPECT_FALSE(panelView->Require<TestModelText>("Other")->Model());
    EXPECT_EQ(panelView->Require<Text>("Base")->GetText(), "") << "not made yet, so not bound";
    // Activation is what makes the component and subscribes it to the model it already holds, so
    // the change on the next line reaches the label at once.
    inactive->Node()->SetActive(true);
    board->SetTitle("Semis");
    EXPECT_EQ(panelView->Require<Text>("Base")->GetText(), "Semis") << "subscribed once made";
}

}  // namespace
