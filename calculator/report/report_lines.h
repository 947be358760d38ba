// Texts that the report file and the printed report share.
#pragma once

#include <string_view>

namespace zolvan::calculator::report_lines {

// Both reports use these rules and titles, so the two layouts match outside their value lines.
inline constexpr std::string_view kDashes = "--------------------------------";
inline constexpr std::string_view kInputTitle = "Входные данные";
inline constexpr std::string_view kInputRule =
    "===================================================";
inline constexpr std::string_view kResultTitle = "Расчетные данные";
inline constexpr std::string_view kResultRule =
    "====================================================";
inline constexpr std::string_view kStars = "****************************************************";

// Both reports use these result labels. The power label is 40 characters and the turns, wire and
// current labels are 32, leaving 1 and 9 blanks before column 42 in report.txt.
inline constexpr std::string_view kRequiredPowerLabel = "Требуемая  мощность трансформатора (вт):";
inline constexpr std::string_view kPrimaryTurnsLabel = "Количество витков  I обмотки   :";
inline constexpr std::string_view kSecondaryTurnsLabel = "Количество витков II обмотки   :";
// The wire sections are in mm2.
inline constexpr std::string_view kPrimaryWireLabel = "Сечение провода  I обмотки(mm2):";
inline constexpr std::string_view kSecondaryWireLabel = "Сечение провода II обмотки(mm2):";
inline constexpr std::string_view kPrimaryCurrentLabel = "Максимальный ток I обмотки  (А):";

} // namespace zolvan::calculator::report_lines
