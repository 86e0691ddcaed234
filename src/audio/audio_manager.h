#pragma once

#include <vector>

#include "platform/graphics/sprite_name.h"
#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/sound/audio_source.h"
#include "platform/time/sequence.h"

namespace palisade {

class Camera;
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

    // Plays `cue` as sounding from `where` on the field: from the left speaker at the left edge
    // of the view to the right one at its right edge. The cues themselves sound from the middle.
    template <class... Args, class... Given>
    void playAt(const Vec3& where, void (AudioManager::*cue)(Args...), Given... args) {
        m_pan = panOf(where);
        (this->*cue)(args...);
        m_pan = 0.0f;
    }
    // Where between the speakers (-1 left, 1 right) a sound at `where` is heard.
    float panOf(const Vec3& where) const;

    void awake() override;
    void start() override;
    static void describe(ClassBuilder<AudioManager>& c);

private:
    void play(const Ref<AudioSource>& source, const SoundClip& clip, float volumeScale);
    void playRandom(const Ref<AudioSource>& source, const std::vector<SoundClip>& clips, float volumeScale);
    Sequence reloadSequence();
    float m_pan = 0.0f; // of the cue being played

private:
    // The camera the pan is worked out from, found once and again only when it goes away.
    mutable Ref<Camera> m_camera;
};

} // namespace palisade
