#pragma once
#include <string>

#include "game/frontend/alert.hpp"
#include "game/frontend/alert_manager.hpp"
#include "game/frontend/menu_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/persistence/game_settings.hpp"
#include "game/store/inventory_manager.hpp"
#include "game/store/store_manager.hpp"
#include "game/store/windows_manager.hpp"
#include "runtime/settings.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"
#include "runtime_fixture.hpp"

// The shipped "Menu" scene opened as the game opens it: the start scene makes the database
// and loads the menu. Buttons are pressed through their click listeners.
class MenuTest : public RuntimeTest {
protected:
    // Settings stored before the menu starts (captions, flags) are what it reads.
    void OpenMenu() {
        ASSERT_NE(runtime->LoadSceneNow("Start"), nullptr);
        Frames(2);
        menu = game::MenuManager::Instance();
        ASSERT_NE(menu, nullptr) << "the start scene went on to the menu";
    }
    // Loads a slot that has been through the tutorial, as choosing it in the menu does.
    game::Slot& LoadPlayedSlot(const std::string& name = "Slot1") {
        Settings().SetPrivateName(name, "Ada");
        game::Database::Instance()->LoadSlot(name); // made with its tutorial flag...
        Settings().SetTutorialTime(name, 0);        // ...which the tutorial clears
        menu->LoadSlotButton(name);
        Frames(1); // the play buttons' components start
        return *game::Database::Instance()->CurrentSlot();
    }
    game::GameSettings Settings() { return game::GameSettings(runtime->GetSettings()); }
    // The first object of that name in the loaded scenes, shown or hidden.
    rg::SceneObject* Find(const std::string& name) {
        for (const auto& scene : runtime->Scenes())
            for (rg::SceneObject* root : scene->Roots())
                if (rg::SceneObject* found = FindIn(root, name)) return found;
        return nullptr;
    }
    static rg::SceneObject* FindIn(rg::SceneObject* o, const std::string& name) {
        if (o->Name() == name) return o;
        for (rg::Transform* c : o->GetTransform().Children())
            if (rg::SceneObject* found = FindIn(&c->Object(), name)) return found;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        rg::SceneObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    rg::Button* ButtonOf(rg::SceneObject* o) { return o ? o->GetComponent<rg::Button>() : nullptr; }
    void Press(rg::SceneObject* o) {
        rg::Button* b = ButtonOf(o);
        ASSERT_NE(b, nullptr) << (o ? o->Name() : std::string("no object")) << " is no button";
        b->onClick.Invoke();
    }
    void Press(const std::string& name) { Press(Find(name)); }
    rg::SceneObject* Child(rg::SceneObject* parent, const std::string& name) {
        return parent ? parent->FindChild(name) : nullptr;
    }
    std::string TextOf(rg::SceneObject* o) {
        rg::Text* t = o ? o->GetComponent<rg::Text>() : nullptr;
        return t ? t->GetText() : "<no text>";
    }
    // The newest alert card's message; empty when none shows.
    std::string LastAlert() {
        game::AlertManager* alerts = game::AlertManager::Instance();
        if (!alerts || alerts->activeAlerts.empty() || !alerts->activeAlerts.front()->text) return "";
        return alerts->activeAlerts.front()->text->GetText();
    }
    const std::string& NextScene() { return game::SceneTransitionManager::LoadingScene(); }

    game::MenuManager* menu = nullptr;
};
