#pragma once

namespace palisade {

class ContentFiles;

// Refuses content whose armoury shows another price than it charges: in the scenes of `files`,
// the "Price" label of each buy button MainMenuController::armouryPrices names
// must show that price. Throws ContentError naming the file and the JSON pointer.
void checkArmouryPrices(const ContentFiles& files);

} // namespace palisade
