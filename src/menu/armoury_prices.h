#pragma once

#include <filesystem>

namespace palisade {

// Refuses content whose armoury shows another price than it charges: in the scenes under
// `contentRoot`, the "Price" label of each buy button MainMenuController::armouryPrices names
// must show that price. Throws ContentError naming the file and the JSON pointer.
void checkArmouryPrices(const std::filesystem::path& contentRoot);

} // namespace palisade
