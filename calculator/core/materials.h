// What the windings' wire and the core are, as the calculation's drop-down
// lists choose them. The lists give item indexes; everything after the
// calculation's own steps takes these instead.
#pragma once

#include <cstdint>

namespace zolvan::calculator {

enum class Material { Copper, Aluminium };
enum class CoreType { Rod, Toroid };

// Item 0 is copper; the calculation counts any other, also none (-1), as
// aluminium.
constexpr Material materialOf(std::int16_t listIndex) {
    return listIndex == 0 ? Material::Copper : Material::Aluminium;
}

// Item 1 is a toroid; the calculation counts any other as a rod core.
constexpr CoreType coreTypeOf(std::int16_t listIndex) {
    return listIndex == 1 ? CoreType::Toroid : CoreType::Rod;
}

} // namespace zolvan::calculator
