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

// The same ids by role, each with one meaning in its step's window.
namespace every_step {
constexpr int Title = Label1;
constexpr int Welder = Picture1;
} // namespace every_step

namespace licence {
constexpr int Text = Text1;
constexpr int Exit = Command3;
constexpr int Accept = Command2;
constexpr int Next = Command1;
} // namespace licence

namespace destination {
constexpr int Heading = Label3;
constexpr int Folder = Text1;
constexpr int Browse = Command5;
constexpr int FreeSpace = Label2;
constexpr int Progress = pb;
constexpr int Copying = Label4;
constexpr int File = Label5;
constexpr int Exit = Command4;
constexpr int Back = Command3;
constexpr int Next = Command2;
} // namespace destination

namespace shortcuts {
constexpr int Frame = Frame1;
constexpr int Desktop = Check1;
constexpr int Programs = Check2;
constexpr int Startup = Check3;
constexpr int Exit = Command1;
constexpr int Back = Command3;
constexpr int Next = Command2;
} // namespace shortcuts

namespace finish {
constexpr int Thanks = Label2;
constexpr int Frame = Frame1;
constexpr int ReadMe = Check1;
constexpr int Run = Check2;
constexpr int Back = Command2;
constexpr int Finish = Command1;
} // namespace finish

} // namespace zolvan::installer
