/*
 * Checks how CUIFrame delivers notifications to controls registered by name, and how AnyValue
 * keeps a body's type. A Listener records what it hears and can run a callback in the middle of
 * delivery, which the first two tests use to add and remove controls during a call. A call works
 * on the subscriptions as they stood when it began, so such changes show from the next one on.
 */
#include "support/engine_test.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

/// Hears what it lists, and does to the others what the test asks of it.
class Listener final : public KoMvc::QEMode::QelControlBase {
public:
    // The moved `names` is the parameter, which hides the member of that name. The control's name
    // is what GetControl and DeleteControl later go by.
    Listener(std::string name, Names names) : names(std::move(names)) { SetControlerName(name); }

    Names GetNotifyStr() const override { return names; }
    // The name is recorded before the callback runs, so a callback that removes this control does
    // not lose the record.
    void Notify(const Notification& notification) override {
        heard.push_back(notification.Name);
        if (onHearing) onHearing();
    }

    Names names;
    std::vector<std::string> heard;
    std::function<void()> onHearing;
};

class Facade : public EngineTest {
protected:
    // Returns the listener even when its name was taken and the frame refused it; the last test
    // relies on that to check that the refused one hears nothing.
    static Ptr<Listener> Add(std::string name, KoMvc::QEMode::QelControlBase::Names names) {
        const Ptr<Listener> listener = New<Listener>(std::move(name), std::move(names));
        CUIFrame::CreateControl(listener);
        return listener;
    }
};

TEST_F(Facade, DeliversToTheListenersAsTheyStoodWhenTheCallBegan) {
    const Ptr<Listener> first = Add("First", {"Fight_Up"});
    const Ptr<Listener> second = Add("Second", {"Fight_Up"});
    Ptr<Listener> third;
    first->onHearing = [&] {
        CUIFrame::DeleteControl("Second");
        third = Add("Third", {"Fight_Up"});
    };
    CUIFrame::SendNotification("Fight_Up", 1200, "1350");
    EXPECT_EQ(second->heard.size(), 1u) << "removed during the call, it still hears this one";
    EXPECT_TRUE(third->heard.empty()) << "added during the call, it hears the next";
    // Otherwise the second send would run the callback again and put a fresh listener in `third`.
    first->onHearing = nullptr;
    CUIFrame::SendNotification("Fight_Up");
    EXPECT_EQ(second->heard.size(), 1u);
    EXPECT_EQ(third->heard.size(), 1u);
}

TEST_F(Facade, AControlRemovedInItsOwnCallStillHearsTheNotificationUnderWay) {
    // Listed twice, so it is due two deliveries. The first removes it, the second still arrives,
    // and heard ends at 2.
    const Ptr<Listener> self = Add("Self", {"Fight_Up", "Fight_Up"});
    const Ptr<Listener> after = Add("After", {"Fight_Up"});
    self->onHearing = [] { CUIFrame::DeleteControl("Self"); };
    CUIFrame::SendNotification("Fight_Up");
    EXPECT_EQ(self->heard.size(), 2u);
    EXPECT_EQ(after->heard.size(), 1u);
    EXPECT_FALSE(CUIFrame::GetControl("Self"));
    CUIFrame::SendNotification("Fight_Up");
    EXPECT_EQ(self->heard.size(), 2u);
}

TEST_F(Facade, ABodyIsATypedValueAndNoneIsNotFalse) {
    EXPECT_TRUE(AnyValue().IsNone());
    EXPECT_FALSE(AnyValue(false).IsNone());
    EXPECT_FALSE(AnyValue(0).IsNone());
    const AnyValue flag(false);
    EXPECT_FALSE(flag.As<bool>());
    EXPECT_EQ(flag.If<int>(), nullptr) << "a flag is no number";
    EXPECT_THROW(flag.As<int>(), std::exception);
    EXPECT_EQ(AnyValue("text").As<std::string>(), "text");
    EXPECT_EQ(AnyValue(std::string_view("view")).As<std::string>(), "view");
}

TEST_F(Facade, ANameListedTwiceIsHeardTwiceAndRemovedEntirely) {
    const Ptr<Listener> twice = Add("Twice", {"UpdateRedPoint", "UpdateRedPoint"});
    CUIFrame::SendNotification("UpdateRedPoint");
    EXPECT_EQ(twice->heard.size(), 2u);
    // The public name adds one delivery per control, not one per listed name: 2 + 1 gives 3.
    CUIFrame::SendNotification(NotifyStrings::PUB_NOTIFICATION);
    EXPECT_EQ(twice->heard.size(), 3u) << "every control hears the public name";
    CUIFrame::DeleteControl("Twice");
    CUIFrame::SendNotification("UpdateRedPoint");
    EXPECT_EQ(twice->heard.size(), 3u);
}

TEST_F(Facade, ANameThatIsTakenKeepsItsControl) {
    const Ptr<Listener> kept = Add("Same", {"Mode_Login_Plat_login_Rsp"});
    const Ptr<Listener> refused = Add("Same", {"Mode_Login_Plat_login_Rsp"});
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_Login_Rsp);
    // Differs from the listed name in the case of one letter. Matching is exact, so of the two
    // sends one is heard.
    CUIFrame::SendNotification("Mode_Login_Plat_Login_Rsp");  // another name
    EXPECT_EQ(kept->heard.size(), 1u);
    EXPECT_TRUE(refused->heard.empty());
    EXPECT_EQ(CUIFrame::GetControl("Same"), kept);
    EXPECT_FALSE(CUIFrame::DeleteControl("Nobody"));
}

}  // namespace
