#pragma once

#include <vector>

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"
#include "platform/sound/audio_source.h"
#include "platform/time/sequence.h"

namespace palisade {

template <class T> class ClassBuilder;

// The one place every sound effect of the game goes through: one cue per kind of sound,
// each on its own audio source. Kept alive across scenes; components call its cues through
// AudioManager::instance and never play effects themselves.
class AudioManager final : public Component {
public:
    static inline Ref<AudioManager> instance;

    std::vector<SoundClip> gunSounds;
    std::vector<SoundClip> meleeSounds;
    Ref<AudioSource> SpawnbuttonClick;
    SoundClip SpawnbuttonClip;
    Ref<AudioSource> buttonClick;
    std::vector<SoundClip> buttonClip;
    Ref<AudioSource> playerAttackAudioSource;
    Ref<AudioSource> zombieAttackAudioSource;
    Ref<AudioSource> zombieRiseAudoSource;
    Ref<AudioSource> zombieDieAudoSource;
    Ref<AudioSource> negativebuttonSounds;
    std::vector<SoundClip> negativeSounds;
    std::vector<SoundClip> zombieDieClip;
    std::vector<SoundClip> zombieRiseClip;
    std::vector<SoundClip> zombieAttackClips;
    Ref<AudioSource> swishNoises;
    std::vector<SoundClip> SwishClips;
    Ref<AudioSource> BarricadeExplosion;
    SoundClip BarricadeExplosionClip;
    Ref<AudioSource> reloadSound;
    SoundClip ReloadClip;
    SoundClip clipdrop;
    Ref<AudioSource> EquipGunNoise;
    SoundClip EquipGunClip;
    Ref<AudioSource> MoneySound;
    std::vector<SoundClip> ChaChingClips;
    Ref<AudioSource> GameoverAS;
    Ref<AudioSource> GameCompletedAS;
    SoundClip GameoverClip;
    SoundClip GameCompletedClip;

    void playerGunSounds(int index);
    void EquiptWeaponNoises();
    void GameOverSound();
    void GameCompletedSound();
    void MoneySounds();
    void SwishNoises();
    void playMeleeSound();
    void ClickButtonSound();
    void SpawnButtonSound();
    void playZombieRiseSound();
    void playZombieDieSound();
    void NegativeButtonSounds();
    void playZombieAttackSound();
    void barricadeExplosion();
    void PlayReloadSound();
    // Flips the stored sound choice ("Muted" 0 <-> 1) without a flush.
    void ToggleSoundon();

    void awake() override;
    void start() override;
    static void describe(ClassBuilder<AudioManager>& c);

private:
    void play(const Ref<AudioSource>& source, const SoundClip& clip, float volumeScale);
    void playRandom(const Ref<AudioSource>& source, const std::vector<SoundClip>& clips, float volumeScale);
    Sequence reloadSequence();
};

} // namespace palisade
