/*
 * Plays the audio hub's cues in a headless game at the menu and checks the log of one-shots, so no
 * sound device is needed. Cues are reached by operation name, by direct call, by a menu button or
 * with a place on the field, and each logged play is compared by source, clip, volume or pan. The
 * log keeps growing until it is cleared, so a test that counts plays empties it first or filters
 * by source. Frames are stepped by hand, which lets the delayed clip drop be pinned to a single
 * frame.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menu_game.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/ui.h"
#include "platform/objects/component_type.h"
#include "platform/store/memory_store.h"

namespace palisade {
namespace {

using Clips = std::vector<SoundClip>;

// As a set, a clip listed twice counts once, so the result can be compared directly with the set
// of clips heard.
std::set<std::string> namesOf(const Clips& clips) {
    std::set<std::string> names;
    for (const SoundClip& c : clips) names.insert(c.name);
    return names;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Read from the static instance at each call, so it follows whichever hub is current. A hub
    // must exist, as the pointer is dereferenced unchecked.
    AudioManager& hub() { return *AudioManager::instance.get(); }
    // Calls a cue the way buttons and clip events do: by its name.
    void cue(const char* operation, OpArg arg = OpArg::none()) {
        // A failed assertion here leaves only this helper, not the test that called it. A misspelt
        // cue therefore also shows up as missing plays in the caller.
        const OperationInfo* op = hub().type()->operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->call(hub(), arg);
    }

    // Declared before the menu, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the store outlives the game.
    MemoryStore store;
    test::MenuGame menu{store, 0};
};

// Every cue, on the menu's own hub: its source, the clips it may choose from, its volume scale.
// All calls fall in one frame, so each must play, layered over the ones before.
TEST_F(AudioManagerTest, EveryCuePlaysOnItsSourceFromItsClipsAtItsScale) {
    using A = AudioManager;
    // Source and clips are given as a member pointer and a function, so the table holds no hub
    // data and is resolved against the live hub in the loop. The function also lets single-clip
    // fields and clip lists share one type.
    struct Cue {
        const char* operation;
        OpArg arg;
        Ref<AudioSource> A::*source;
        std::function<Clips(const A&)> clips;
        float scale;
    };
    const Cue cues[] = {
        {"playerGunSounds", OpArg::ofInt(0), &A::playerAttackAudioSource,
         [](const A& a) { return Clips{a.gunSounds.at(0)}; }, 1.0f},
        {"playerGunSounds", OpArg::ofInt(1), &A::playerAttackAudioSource,
         [](const A& a) { return Clips{a.gunSounds.at(1)}; }, 1.0f},
        {"playerGunSounds", OpArg::ofInt(2), &A::playerAttackAudioSource,
         [](const A& a) { return Clips{a.gunSounds.at(2)}; }, 1.0f},
        {"EquiptWeaponNoises", {}, &A::EquipGunNoise, [](const A& a) { return Clips{a.EquipGunClip}; }, 1.0f},
        {"GameOverSound", {}, &A::GameoverAS, [](const A& a) { return Clips{a.GameoverClip}; }, 1.0f},
        {"GameCompletedSound", {}, &A::GameCompletedAS, [](const A& a) { return Clips{a.GameCompletedClip}; }, 1.0f},
        {"MoneySounds", {}, &A::MoneySound, [](const A& a) { return a.ChaChingClips; }, 1.0f},
        {"SwishNoises", {}, &A::swishNoises, [](const A& a) { return a.SwishClips; }, 1.0f},
        {"playMeleeSound", {}, &A::playerAttackAudioSource, [](const A& a) { return a.meleeSounds; }, 1.0f},
        {"ClickButtonSound", {}, &A::buttonClick, [](const A& a) { return a.buttonClip; }, 1.0f},
        {"SpawnButtonSound", {}, &A::SpawnbuttonClick, [](const A& a) { return Clips{a.SpawnbuttonClip}; }, 0.7f},
        {"playZombieRiseSound", {}, &A::zombieRiseAudoSource, [](const A& a) { return a.zombieRiseClip; }, 0.3f},
        {"playZombieDieSound", {}, &A::zombieDieAudoSource, [](const A& a) { return a.zombieDieClip; }, 0.5f},
        {"NegativeButtonSounds", {}, &A::negativebuttonSounds, [](const A& a) { return a.negativeSounds; }, 1.0f},
        {"playZombieAttackSound",
         {},
         &A::zombieAttackAudioSource,
         [](const A& a) { return a.zombieAttackClips; },
         0.7f},
        {"barricadeExplosion",
         {},
         &A::BarricadeExplosion,
         [](const A& a) { return Clips{a.BarricadeExplosionClip}; },
         1.0f},
        {"PlayReloadSound", {}, &A::reloadSound, [](const A& a) { return Clips{a.ReloadClip}; }, 1.0f},
    };
    // Enough draws to make a missed clip very unlikely. If a cue chose evenly among four clips, a
    // given one would stay unheard with odds of 0.75 to the 48th, about one in a million.
    constexpr int kCalls = 48;
    for (const Cue& c : cues) {
        SCOPED_TRACE(std::string(c.operation) + "(" + std::to_string(c.arg.i) + ")");
        const AudioSource* source = (hub().*c.source).get();
        ASSERT_NE(source, nullptr);
        const std::set<std::string> allowed = namesOf(c.clips(hub()));
        ASSERT_FALSE(allowed.empty());
        ASSERT_EQ(allowed.count(""), 0u) << "a clip of the set-up is missing";
        menu.audio().clear();
        for (int i = 0; i < kCalls; ++i) cue(c.operation, c.arg);

        const auto& plays = menu.audio().plays();
        // An exact count catches both a play dropped because the source was busy and a cue that
        // sounds twice.
        ASSERT_EQ(plays.size(), static_cast<std::size_t>(kCalls));
        std::set<std::string> seen;
        for (const auto& p : plays) {
            EXPECT_EQ(p.source, source->gameObject().name());
            EXPECT_EQ(allowed.count(p.clip), 1u) << p.clip;
            EXPECT_FLOAT_EQ(p.volumeScale, c.scale);
            // The logged volume is the product of the source's own volume and the cue's scale: a
            // source at 0.5 with a scale of 0.7 must log 0.35.
            EXPECT_FLOAT_EQ(p.volume, source->volume * c.scale);
            seen.insert(p.clip);
        }
        EXPECT_EQ(seen, allowed) << "a random cue never chose some of its clips";
    }
}

TEST_F(AudioManagerTest, RandomCuesWithOneClipAlwaysPlayIt) {
    using A = AudioManager;
    // These are the cues whose clips are a list; those with a single clip field have nothing to
    // shrink.
    const std::pair<const char*, Clips A::*> cues[] = {
        {"MoneySounds", &A::ChaChingClips},           {"SwishNoises", &A::SwishClips},
        {"playMeleeSound", &A::meleeSounds},          {"ClickButtonSound", &A::buttonClip},
        {"playZombieRiseSound", &A::zombieRiseClip},  {"playZombieDieSound", &A::zombieDieClip},
        {"NegativeButtonSounds", &A::negativeSounds}, {"playZombieAttackSound", &A::zombieAttackClips},
    };
    for (const auto& [operation, list] : cues) {
        SCOPED_TRACE(operation);
        Clips& clips = hub().*list;
        // The one-clip list is built as a copy before the assignment replaces the old contents, so
        // reading from the list being overwritten is sound. It changes the hub's own field, which
        // the cue reads next.
        clips = Clips{clips.back()};
        menu.audio().clear();
        for (int i = 0; i < 8; ++i) cue(operation);
        ASSERT_EQ(menu.audio().plays().size(), 8u);
        for (const auto& p : menu.audio().plays()) EXPECT_EQ(p.clip, clips.front().name);
    }
}

TEST_F(AudioManagerTest, TwoClicksInOneFrameBothPlay) {
    menu.game().runFrames(1);
    menu.audio().clear();
    hub().ClickButtonSound();
    hub().ClickButtonSound();
    // No frame runs between the two clicks, so a hub that kept one request per source and frame
    // would log 1 here.
    EXPECT_EQ(menu.playsOn(hub().buttonClick->gameObject().name()).size(), 2u);
}

// The clip drop follows 0.8 s of game time later; each call runs its own sequence.
TEST_F(AudioManagerTest, ReloadDropsTheClipAfterEightTenthsOfGameTime) {
    const std::string source = hub().reloadSound->gameObject().name();
    menu.game().runFrames(1);
    menu.audio().clear();
    // Returns everything on the reload source since the clear, in order, so the expected lists
    // below grow instead of starting afresh.
    auto clipsPlayed = [&] {
        std::vector<std::string> clips;
        for (const auto& p : menu.playsOn(source)) clips.push_back(p.clip);
        return clips;
    };
    const std::string reload = hub().ReloadClip.name;
    const std::string drop = hub().clipdrop.name;

    hub().PlayReloadSound();
    // The reload clip sounds within the call itself, before another frame runs.
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{reload}));
    menu.game().runFrames(10);
    hub().PlayReloadSound();
    // This reaches frame 47 after the first call, one short of its drop, and frame 37 after the
    // second.
    menu.game().runFrames(37);
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{reload, reload}));
    menu.game().runFrames(1); // 48 frames: 0.8 s
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{reload, reload, drop}));
    // The second call came 10 frames after the first, so its drop falls due at frame 58. A shared
    // timer would have lost one of the two drops or moved it.
    menu.game().runFrames(10);
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{reload, reload, drop, drop}));
}

TEST_F(AudioManagerTest, APauseHoldsTheClipDropBackUntilTimeRunsAgain) {
    const std::string source = hub().reloadSound->gameObject().name();
    menu.game().runFrames(1); // the menu's start-up sets time running
    menu.game().world().time().setTimeScale(0.0f);
    menu.game().runFrames(1);
    menu.audio().clear();

    hub().PlayReloadSound();
    EXPECT_EQ(menu.playsOn(source).size(), 1u);
    // At 60 frames a second this is 5 seconds, far beyond the 0.8 second wait, so a delay counted
    // in real time or in frames would have run out.
    menu.game().runFrames(300);
    EXPECT_EQ(menu.playsOn(source).size(), 1u);

    menu.game().world().time().setTimeScale(1.0f);
    // The full 48 frames are still owed: none of the paused frames counted towards the wait.
    menu.game().runFrames(47);
    EXPECT_EQ(menu.playsOn(source).size(), 1u);
    menu.game().runFrames(1);
    ASSERT_EQ(menu.playsOn(source).size(), 2u);
    EXPECT_EQ(menu.playsOn(source)[1].clip, hub().clipdrop.name);
}

// The choice becomes durable with the next save, which flushes the whole store.
TEST_F(AudioManagerTest, ToggleFlipsMutedWithoutAFlush) {
    // Drops whatever the menu's start-up did to the counters, so the flush count at the end covers
    // the toggles alone.
    store.resetCounts();
    hub().ToggleSoundon();
    EXPECT_EQ(store.getInt("Muted", -1), 1);
    hub().ToggleSoundon();
    EXPECT_EQ(store.getInt("Muted", -1), 0);
    // Any value but 0 counts as muted, so 5 flips to 0. Arithmetic such as 1 minus the value would
    // store -4.
    store.setInt("Muted", 5);
    hub().ToggleSoundon();
    EXPECT_EQ(store.getInt("Muted", -1), 0);
    EXPECT_EQ(store.flushes(), 0u);
}

// The menu's own hub removes itself: its cues, and the sound toggle, reach the first one.
TEST_F(AudioManagerTest, ReturningToTheMenuKeepsTheFirstHubWorking) {
    // Held as a Ref, not a raw pointer, so that after the scene loads the test can ask whether the
    // first hub still lives.
    const Ref<AudioManager> firstRef = AudioManager::instance;
    menu.game().engine().loadSceneNow(1);
    menu.game().engine().loadSceneNow(0);
    menu.game().runFrames(1);
    AudioManager* first = firstRef.get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(AudioManager::instance.get(), first);
    menu.audio().clear();

    AudioManager::instance->ClickButtonSound();
    ASSERT_EQ(menu.audio().plays().size(), 1u);
    EXPECT_EQ(menu.audio().plays()[0].source, first->buttonClick->gameObject().name());

    // Goes through the button's own binding rather than the hub's method. The key starts unset, so
    // one flip stores 1, while two hubs both answering would flip it back to 0.
    menu.world().find("Canvas")->findChild("SoundToggle")->getComponent<Button>()->click();
    EXPECT_EQ(store.getInt("Muted"), 1);
}

} // namespace
} // namespace palisade

namespace palisade {
namespace {

// A cue placed on the field sounds from its side of the view; the middle and anything off the
// view's edge stay within the speakers, and a cue played without a place stays in the middle.
TEST_F(AudioManagerTest, ACuePlacedOnTheFieldSoundsFromItsSide) {
    const Camera* camera = menu.world().findObjectOfType<Camera>();
    ASSERT_NE(camera, nullptr);
    const float centre = camera->gameObject().position().x;
    // The orthographic size is half the view's height, so a 16:9 view with size 4.5 is 8 units
    // wide to each side of the centre.
    const float halfWidth = camera->orthographicSize * 16.0f / 9.0f;
    struct Case {
        float x; // of the view's half width, from its centre
        float lowest, highest;
    };
    // The expected pan is 0.8 times the place, held within the view's edges, give or take 0.01:
    // 0.5 gives 0.4, and 3.0 is cut to 1.0 and gives 0.8.
    const Case cases[] = {{-1.0f, -0.81f, -0.79f}, {-0.5f, -0.41f, -0.39f}, {0.0f, -0.01f, 0.01f},
                          {0.5f, 0.39f, 0.41f},    {1.0f, 0.79f, 0.81f},    {3.0f, 0.79f, 0.81f}};
    for (const Case& c : cases) {
        menu.audio().clear();
        hub().playAt(Vec3{centre + c.x * halfWidth, 0.0f, 0.0f}, &AudioManager::SwishNoises);
        ASSERT_EQ(menu.audio().plays().size(), 1u) << c.x;
        EXPECT_GE(menu.audio().plays()[0].pan, c.lowest) << c.x;
        EXPECT_LE(menu.audio().plays()[0].pan, c.highest) << c.x;
    }
    menu.audio().clear();
    // Played right after a cue placed far to the right, so it also shows that the earlier pan does
    // not stick to the source.
    hub().SwishNoises();
    ASSERT_EQ(menu.audio().plays().size(), 1u);
    EXPECT_EQ(menu.audio().plays()[0].pan, 0.0f);
}

} // namespace
} // namespace palisade
