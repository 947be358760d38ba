/*
 * Builds the About description from three pieces joined by lone CR characters, with the site
 * address set in parentheses inside the first piece.
 */
#include "calculator/core/about_text.h"

namespace zolvan::calculator {

std::string aboutDescription() {
    std::string text = "Программа для расчета сварочных трансформаторов. В расчете используется ";
    text += "методика по габаритной мощности (";
    text += kAboutSite;
    text += ") ";
    text += '\r';
    text += "Программа написана на C++20 ";
    text += '\r';
    text += " и снабжена подробной справкой ";
    return text;
}

} // namespace zolvan::calculator
