#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu_game.h"
#include "platform/graphics/ui.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

GameObject& soundToggle(World& world) { return *world.find("Canvas")->findChild("SoundToggle"); }
MusicManager& settings(World& world) { return *world.find("SoundSettings")->getComponent<MusicManager>(); }
std::string shownSprite(World& world) { return soundToggle(world).getComponent<Image>()->sprite.name; }

// The menu applies the stored choice at its start to all sound, whatever the volume was before.
TEST(MusicManager, AppliesTheStoredChoiceAtSceneStart) {
    struct Case {
        std::optional<int> muted;
        float volume;
        bool onSprite;
    };
    const Case cases[] = {{std::nullopt, 1.0f, true}, {0, 1.0f, true}, {1, 0.0f, false}, {7, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted ? std::to_string(*c.muted) : "no key");
        MemoryStore store;
        if (c.muted) store.setInt("Muted", *c.muted);
        test::MenuGame menu(store, 0);
        menu.audio().setListenerVolume(0.5f);
        menu.game().runFrames(1);
        EXPECT_FLOAT_EQ(menu.audio().listenerVolume(), c.volume);
        const MusicManager& m = settings(menu.world());
        EXPECT_EQ(shownSprite(menu.world()), (c.onSprite ? m.musicOnSprite : m.musicOffSprite).name);
    }
}

// With no sound device the speaker shows that nothing is heard, whatever the stored choice,
// and a press of it still flips the choice for a machine that has sound.
TEST(MusicManager, WithNoSoundDeviceTheSpeakerShowsSilence) {
    MemoryStore store;
    test::MenuGame menu(store, 0);
    menu.audio().setSilent(true);
    menu.game().runFrames(1);
    const MusicManager& m = settings(menu.world());
    Button& toggle = *soundToggle(menu.world()).getComponent<Button>();
    toggle.click();
    EXPECT_EQ(store.getInt("Muted", 0), 1);
    EXPECT_EQ(shownSprite(menu.world()), m.musicOffSprite.name);
    toggle.click();
    EXPECT_EQ(store.getInt("Muted", 0), 0);
    EXPECT_EQ(shownSprite(menu.world()), m.musicOffSprite.name);
}

// A run started straight into a battle (--scene N) never runs a menu frame, and still keeps
// the choice: the first battle sound is as loud as the player left it.
TEST(MusicManager, TheStoredChoiceHoldsWhenARunStartsInABattle) {
    for (auto [muted, volume] : {std::pair{1, 0.0f}, {0, 1.0f}}) {
        SCOPED_TRACE(muted);
        MemoryStore store;
        store.setInt("Muted", muted);
        HeadlessGame game(test::shippedContent(), store, 1);
        game.audio().setListenerVolume(0.5f);
        game.boot(5);
        game.runFrames(1);
        EXPECT_FLOAT_EQ(game.audio().listenerVolume(), volume);
    }
}

TEST(MusicManager, EachPressOfTheToggleFlipsTheChoiceTheVolumeAndTheSprite) {
    MemoryStore store;
    test::MenuGame menu(store, 0);
    menu.game().runFrames(1);
    const MusicManager& m = settings(menu.world());
    ASSERT_NE(m.musicOnSprite.name, m.musicOffSprite.name);
    Button& toggle = *soundToggle(menu.world()).getComponent<Button>();

    toggle.click();
    EXPECT_EQ(store.getInt("Muted", -1), 1);
    EXPECT_FLOAT_EQ(menu.audio().listenerVolume(), 0.0f);
    EXPECT_EQ(shownSprite(menu.world()), m.musicOffSprite.name);

    toggle.click();
    EXPECT_EQ(store.getInt("Muted", -1), 0);
    EXPECT_FLOAT_EQ(menu.audio().listenerVolume(), 1.0f);
    EXPECT_EQ(shownSprite(menu.world()), m.musicOnSprite.name);
    EXPECT_EQ(store.flushes(), 0u);
}

} // namespace
} // namespace palisade
