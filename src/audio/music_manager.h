#pragma once

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

class AudioManager;
template <class T> class ClassBuilder;

// The sound on/off button: applies the stored choice to all sound at scene start and flips
// it on each press. The button's image shows which way it stands.
class MusicManager final : public Component {
public:
    ObjectRef MusicToggleButton;
    SpriteName musicOnSprite;
    SpriteName musicOffSprite;

    void PauseMusic();

    void start() override;
    static void describe(ClassBuilder<MusicManager>& c);

private:
    void updateState();
    Ref<AudioManager> music;
};

} // namespace palisade
