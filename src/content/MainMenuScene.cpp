#include "content/AnimalLooks.h"
#include "content/PlayerSkins.h"
#include "frontend/FileNotice.h"
#include "frontend/LoadRewarded.h"
#include "frontend/MainMenuPlaceholder.h"
#include "frontend/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

// A meadow with an animal behind the title, so the first thing a player sees is the game's world.
void BuildBackdrop(World& w) {
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 1.6f, -4.2f));
    cam.transform().LookAt(Vec3(0, 0.7f, 0));
    cam.AddComponent<Camera>();
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().setEulerAngles(Vec3(45, -35, 0));
    sun.AddComponent<Light>();
    w.CreateObject("Environment").AddComponent<RenderSettings>();

    auto& ground = w.CreateObject("Ground").AddComponent<Visual>();
    ground.mesh = MeshKind::Plane;
    ground.size = Vec3(8, 1, 8);
    ground.color = Color{0.36f, 0.58f, 0.25f, 1};

    GameObject& animal = w.CreateObject("Animal");
    animal.transform().setPosition(Vec3(1.4f, 0, 0));
    animal.transform().setEulerAngles(Vec3(0, -140, 0));
    animal.transform().setLocalScale(Vec3(1.6f));
    auto& look = animal.AddComponent<Visual>();
    look.mesh = MeshKind::Model;
    look.model = ModelKind::Quadruped;
    PlayerSkins::All()[0].ApplyTo(look);
    look.patternScale = 3;
    look.proportions = AnimalLooks::BigCat(1.2f);

    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = SoundBank::Get("MusicMenu");
    music.loop = true;
    music.volume = 0.3f;
}

void BuildMainMenu(World& w) {
    BuildBackdrop(w);
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    GameObject& menu = UIFactory::Panel(canvas, "Menu", UIPlace::Fill());
    UIFactory::CreateText(menu, "Title", "Animal Quest", UIPlace::At({0.5f, 0}, {0, 120}, {1200, 160}), 96);
    GameObject& controller = w.CreateObject("MenuController");
    controller.AddComponent<MainMenuPlaceholder>();
    // The customisation screen here offers a video for coins.
    w.CreateObject("LoadRewarded").AddComponent<LoadRewarded>();
    UIFactory::CreateButton(menu, "PlayBtn", "Play", UIPlace::At({0.5f, 1}, {0, 160}, {420, 120}),
                            &controller, "MainMenuPlaceholder.Play");
    FileNotice::AddTo(w);
}

const bool registered = (Scenes::Register("MainMenu", BuildMainMenu), true);

}  // namespace
}  // namespace aq
