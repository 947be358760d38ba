// The ids of the step windows' controls, by their designed names; every step
// window is a window of its own, so the names repeat across steps. The
// end-to-end tests find the controls by these.
#pragma once

namespace zolvan::installer {

constexpr const wchar_t *kStepWindowClass = L"ZolvanSetupStep";

constexpr int Label1 = 101;
constexpr int Label2 = 102;
constexpr int Label3 = 103;
constexpr int Label4 = 104;
constexpr int Label5 = 105;

constexpr int Text1 = 201;

constexpr int Command1 = 301;
constexpr int Command2 = 302;
constexpr int Command3 = 303;
constexpr int Command4 = 304;
constexpr int Command5 = 305;

constexpr int Check1 = 401;
constexpr int Check2 = 402;
constexpr int Check3 = 403;

constexpr int Frame1 = 501;

constexpr int Picture1 = 601;
constexpr int pb = 602;

} // namespace zolvan::installer
