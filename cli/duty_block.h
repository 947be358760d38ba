// --duty and the density options: the rating the windings' sections follow,
// and how long one may weld at it.
#pragma once

#include "calculator/core/duty_rating.h"
#include "cli/block.h"

namespace zolvan::cli {

class DutyBlock : public Block {
public:
    explicit DutyBlock(const calculator::DutyRating &rating) : rating(rating) {}
    static BlockKind kind();
    // Every block's sections follow it.
    void rate(calculator::Windings &windings) const override { windings.rating = rating; }
    Written write(const calculator::Windings &windings) const override;

    calculator::DutyRating rating; // the defaults for what is not given
};

} // namespace zolvan::cli
