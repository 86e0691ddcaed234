/*
 * Turns cue calls into one-shot sounds. Cues pair an audio source with a clip or a list of clips
 * and a fixed volume scale; a list goes through playRandom, except the gun sounds, which the
 * caller picks by index, and everything ends in play. The pan reaches play through m_pan, which
 * playAt sets for the length of one cue call and then puts back to 0, so cues need no position
 * argument. The stored "Muted" value is applied to the listener in start, while ToggleSoundon
 * changes only the store.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "platform/graphics/camera.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/sound/audio_output.h"
#include "platform/store/key_value_store.h"
#include "platform/time/random.h"

namespace palisade {

// The strings repeat the members' spelling exactly, odd ones such as "zombieRiseAudoSource"
// included. They are the names the class is described by, so renaming a member in C++ does not
// call for a new string, and changing a string affects whatever looks it up.
void AudioManager::describe(ClassBuilder<AudioManager>& c) {
    using A = AudioManager;
    c.field("gunSounds", &A::gunSounds)
        .field("meleeSounds", &A::meleeSounds)
        .field("SpawnbuttonClick", &A::SpawnbuttonClick)
        .field("SpawnbuttonClip", &A::SpawnbuttonClip)
        .field("buttonClick", &A::buttonClick)
        .field("buttonClip", &A::buttonClip)
        .field("playerAttackAudioSource", &A::playerAttackAudioSource)
        .field("zombieAttackAudioSource", &A::zombieAttackAudioSource)
        .field("zombieRiseAudoSource", &A::zombieRiseAudoSource)
        .field("zombieDieAudoSource", &A::zombieDieAudoSource)
        .field("negativebuttonSounds", &A::negativebuttonSounds)
        .field("negativeSounds", &A::negativeSounds)
        .field("zombieDieClip", &A::zombieDieClip)
        .field("zombieRiseClip", &A::zombieRiseClip)
        .field("zombieAttackClips", &A::zombieAttackClips)
        .field("swishNoises", &A::swishNoises)
        .field("SwishClips", &A::SwishClips)
        .field("BarricadeExplosion", &A::BarricadeExplosion)
        .field("BarricadeExplosionClip", &A::BarricadeExplosionClip)
        .field("reloadSound", &A::reloadSound)
        .field("ReloadClip", &A::ReloadClip)
        .field("clipdrop", &A::clipdrop)
        .field("EquipGunNoise", &A::EquipGunNoise)
        .field("EquipGunClip", &A::EquipGunClip)
        .field("MoneySound", &A::MoneySound)
        .field("ChaChingClips", &A::ChaChingClips)
        .field("GameoverAS", &A::GameoverAS)
        .field("GameCompletedAS", &A::GameCompletedAS)
        .field("GameoverClip", &A::GameoverClip)
        .field("GameCompletedClip", &A::GameCompletedClip);
    c.op("playerGunSounds", &A::playerGunSounds)
        .op("EquiptWeaponNoises", &A::EquiptWeaponNoises)
        .op("GameOverSound", &A::GameOverSound)
        .op("GameCompletedSound", &A::GameCompletedSound)
        .op("MoneySounds", &A::MoneySounds)
        .op("SwishNoises", &A::SwishNoises)
        .op("playMeleeSound", &A::playMeleeSound)
        .op("ClickButtonSound", &A::ClickButtonSound)
        .op("SpawnButtonSound", &A::SpawnButtonSound)
        .op("playZombieRiseSound", &A::playZombieRiseSound)
        .op("playZombieDieSound", &A::playZombieDieSound)
        .op("NegativeButtonSounds", &A::NegativeButtonSounds)
        .op("playZombieAttackSound", &A::playZombieAttackSound)
        .op("barricadeExplosion", &A::barricadeExplosion)
        .op("PlayReloadSound", &A::PlayReloadSound)
        .op("ToggleSoundon", &A::ToggleSoundon);
}

void AudioManager::awake() { registerKeptAcrossScenes(instance, *this); }

// The hub starts with the first frame of every run, in whatever scene that is, so it applies
// the stored sound choice itself: a run that goes straight to a battle never starts the
// menu's toggle.
void AudioManager::start() { world().audio().setListenerVolume(world().store().getInt("Muted", 0) != 0 ? 0.0f : 1.0f); }

// A cue whose source reference is empty makes no sound and raises no error.
void AudioManager::play(const Ref<AudioSource>& source, const SoundClip& clip, float volumeScale) {
    if (AudioSource* s = source.get()) s->playOneShot(clip, volumeScale, m_pan);
}

// Scales the horizontal distance from the camera by half the view's width, clamps it and narrows
// it to -0.8 to 0.8. On a 1280 by 720 canvas with an orthographic size of 4.5 the half width is 8,
// so a sound 4 units right of the camera gives 0.5 and then 0.4, and one 20 units right stops at
// 0.8.
float AudioManager::panOf(const Vec3& where) const {
    // Never quite one speaker alone: a shot at the edge of the field is still heard by both ears.
    constexpr float kWidth = 0.8f;
    const Camera* camera = m_camera.get();
    // The cached camera may still exist yet be switched off or about to be destroyed, so each of
    // these cases starts a new search. With no camera found the pan is 0, the middle, and the next
    // call searches again.
    if (!camera || !camera->gameObject().activeInHierarchy() || camera->gameObject().isPendingDestroy()) {
        m_camera = Ref<Camera>(world().findObjectOfType<Camera>());
        camera = m_camera.get();
    }
    if (!camera) return 0.0f;
    const float halfWidth = camera->orthographicSize * Camera::kCanvasWidth / Camera::kCanvasHeight;
    const float x = (where.x - camera->gameObject().position().x) / halfWidth;
    return std::clamp(x, -1.0f, 1.0f) * kWidth;
}

void AudioManager::playRandom(const Ref<AudioSource>& source, const std::vector<SoundClip>& clips, float volumeScale) {
    if (clips.empty()) return;
    // The upper bound has to be exclusive, as the result is used as an index: three clips ask for
    // range(0, 3) and need 0, 1 or 2. The empty list has returned before this, so it draws no
    // random number.
    const int index = world().soundRandom().range(0, static_cast<int>(clips.size()));
    play(source, clips[static_cast<std::size_t>(index)], volumeScale);
}

void AudioManager::playerGunSounds(int index) {
    // An index with no clip is silent: with five gun sounds, -1 and 5 both return here.
    if (index < 0 || index >= static_cast<int>(gunSounds.size())) return;
    play(playerAttackAudioSource, gunSounds[static_cast<std::size_t>(index)], 1.0f);
}

void AudioManager::EquiptWeaponNoises() { play(EquipGunNoise, EquipGunClip, 1.0f); }
void AudioManager::GameOverSound() { play(GameoverAS, GameoverClip, 1.0f); }
void AudioManager::GameCompletedSound() { play(GameCompletedAS, GameCompletedClip, 1.0f); }
void AudioManager::MoneySounds() { playRandom(MoneySound, ChaChingClips, 1.0f); }
void AudioManager::SwishNoises() { playRandom(swishNoises, SwishClips, 1.0f); }
// Shares its source with the gun sounds, so a change to that source's settings touches both.
void AudioManager::playMeleeSound() { playRandom(playerAttackAudioSource, meleeSounds, 1.0f); }
void AudioManager::ClickButtonSound() { playRandom(buttonClick, buttonClip, 1.0f); }
void AudioManager::SpawnButtonSound() { play(SpawnbuttonClick, SpawnbuttonClip, 0.7f); }
void AudioManager::playZombieRiseSound() { playRandom(zombieRiseAudoSource, zombieRiseClip, 0.3f); }
void AudioManager::playZombieDieSound() { playRandom(zombieDieAudoSource, zombieDieClip, 0.5f); }
void AudioManager::NegativeButtonSounds() { playRandom(negativebuttonSounds, negativeSounds, 1.0f); }
void AudioManager::playZombieAttackSound() { playRandom(zombieAttackAudioSource, zombieAttackClips, 0.7f); }
void AudioManager::barricadeExplosion() { play(BarricadeExplosion, BarricadeExplosionClip, 1.0f); }

void AudioManager::PlayReloadSound() { startSequence(reloadSequence()); }

Sequence AudioManager::reloadSequence() {
    play(reloadSound, ReloadClip, 1.0f);
    // The first sound and the drop are 0.8 apart. A pan set by playAt lasts only until the cue
    // call returns, so the sound after this wait is played with the pan back at 0.
    co_await wait(0.8f);
    play(reloadSound, clipdrop, 1.0f);
}

void AudioManager::ToggleSoundon() {
    KeyValueStore& store = world().store();
    // A stored value other than 0 counts as muted and becomes 0. The listener's volume stays as it
    // was until someone applies the new choice, as MusicManager does right after calling this.
    store.setInt("Muted", store.getInt("Muted", 0) == 0 ? 1 : 0);
}

} // namespace palisade
