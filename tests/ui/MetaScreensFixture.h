#pragma once
// The egg, city, shop and gift screens on the headless engine: the reward fixture's logged-in
// player, desktop adverts and frame order, plus a pinned clock and the client data's per-frame
// step (which marks incubations finished).
#include "HudRewardFixture.h"

#include "core/Util.h"
#include "ui/CityCell.h"
#include "ui/EggContainer.h"

class ClientDataStep : public Behaviour {
public:
    void Update() override { ClientData::I().Update(Time::deltaTime()); }
};

class MetaScreens : public HudRewardTest {
protected:
    void SetUp() override {
        HudRewardTest::SetUp();
        Util::PinClock(*DateTime::Parse("2026-12-23T10:00:00"));
        GameObject::Create("clientData")->AddComponent<ClientDataStep>();
        for (const char* name :
             {GameEvent::NetEggRep, GameEvent::NetBuyGoodsRep, GameEvent::NetChangeCityRep, GameEvent::NetCheckGiftRep})
            QEventMgr::I().addEvent(name, this, QEventCallback0([this, name] { ++_events[name]; }));
        // As the loading screen does: the login answer fills the client data.
        QEventMgr::I().addEvent(GameEvent::NetLoginRep, this, QEventCallback1([](const QEventArgPtr& a) {
                                    if (const auto* rep = QEventCast<S2CLoginResponse>(a))
                                        ClientData::I().InitNetData(*rep);
                                }));
    }
    void TearDown() override {
        // Marks that live for the program: each test starts as a fresh start of the app.
        EggContainer::isGuideEgg = false;
        CityCell::hasSelect = false;
        Util::UnpinClock();
        HudRewardTest::TearDown();
    }
    void LogIn(const std::vector<std::string>& gm = {}) {
        NetUtils::AccountLogin("meta");
        Step(2);
        for (const std::string& line : gm) NetUtils::SendGM(line);
        Step(2);
    }
    template <class W>
    W* Open(UIId id) {
        auto* win = dynamic_cast<W*>(ui.ShowUI(id));
        Step(12);  // past any opening zoom
        return win;
    }
    static void DoubleTap(GObject* o) {
        ASSERT_NE(o, nullptr);
        EventContext click;
        o->onClick.Call(click);
        o->onClick.Call(click);
        Step();
    }
    DesktopAdLayer* AdLayer() const {
        for (GObject* child : GRoot::I().children())
            if (auto* layer = dynamic_cast<DesktopAdLayer*>(child)) return layer;
        return nullptr;
    }
    // Taps `button`, then either watches the video to its end or closes it early.
    void WatchVideoFrom(GObject* button, bool toTheEnd) {
        StepSeconds(1.5f);  // past the advert manager's tap guard and the next video's load
        Tap(button);
        DesktopAdLayer* layer = AdLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->video->visible());
        if (toTheEnd) StepSeconds(VIDEO_SECONDS + 0.5f);
        else Tap(layer->closeButton);
        Step(3);
    }
};
