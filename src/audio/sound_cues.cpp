/*
 * Publishes the sound hub's cues as named operations. A table pairs names with AudioManager member
 * functions, and describe() turns each row into an operation that finds the hub when called and
 * plays the cue at the calling object's position. The gun sound is registered apart from the table
 * because it takes a number.
 */
#include "audio/sound_cues.h"

#include <utility>

#include "audio/audio_manager.h"
#include "platform/objects/class_builder.h"

namespace palisade {

namespace {

using Cue = void (AudioManager::*)();

// A further cue without an argument needs only a row here; the text is the name under which it can
// be called.
constexpr std::pair<const char*, Cue> kCues[] = {
    {"EquiptWeaponNoises", &AudioManager::EquiptWeaponNoises},
    {"GameOverSound", &AudioManager::GameOverSound},
    {"GameCompletedSound", &AudioManager::GameCompletedSound},
    {"MoneySounds", &AudioManager::MoneySounds},
    {"SwishNoises", &AudioManager::SwishNoises},
    {"playMeleeSound", &AudioManager::playMeleeSound},
    {"ClickButtonSound", &AudioManager::ClickButtonSound},
    {"SpawnButtonSound", &AudioManager::SpawnButtonSound},
    {"playZombieRiseSound", &AudioManager::playZombieRiseSound},
    {"playZombieDieSound", &AudioManager::playZombieDieSound},
    {"NegativeButtonSounds", &AudioManager::NegativeButtonSounds},
    {"playZombieAttackSound", &AudioManager::playZombieAttackSound},
    {"barricadeExplosion", &AudioManager::barricadeExplosion},
    {"PlayReloadSound", &AudioManager::PlayReloadSound},
};

} // namespace

void SoundCues::describe(ClassBuilder<SoundCues>& c) {
    // Each lambda copies its row's member pointer, so it keeps its own cue once the loop has moved
    // on.
    for (const auto& [name, cue] : kCues) {
        // An event of a unit's animation sounds from where the unit stands.
        c.opWith(name, OpArg::Kind::None, [cue = cue](SoundCues& self, const OpArg&) {
            if (AudioManager* hub = AudioManager::instance.get()) hub->playAt(self.gameObject().position(), cue);
        });
    }
    // The integer goes to playerGunSounds as given; without a hub the call does nothing.
    c.opWith("playerGunSounds", OpArg::Kind::Int, [](SoundCues& self, const OpArg& a) {
        if (AudioManager* hub = AudioManager::instance.get())
            hub->playAt(self.gameObject().position(), &AudioManager::playerGunSounds, a.i);
    });
}

} // namespace palisade
