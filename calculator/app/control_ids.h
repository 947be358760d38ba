// The ids of the main window's controls and menu items; the end-to-end tests
// find the controls by these.
#pragma once

namespace zolvan::calculator {

constexpr const wchar_t *kMainWindowClass = L"ZolvanCalculator";

constexpr int Text1 = 1001;
constexpr int Text2 = 1002;
constexpr int Text3 = 1003;
constexpr int Text4 = 1004;
constexpr int Text5 = 1005;
constexpr int Text6 = 1006;
constexpr int Text7 = 1007;
constexpr int Text8 = 1008;
constexpr int Text9 = 1009;
constexpr int Text10 = 1010;
constexpr int Text11 = 1011;
constexpr int Text12 = 1012;

constexpr int Combo1 = 1101;
constexpr int Combo2 = 1102;
constexpr int Combo3 = 1103;

constexpr int cndCalc = 1201;
constexpr int cndExit = 1202;

constexpr int Frame1 = 1301;
constexpr int Frame2 = 1302;

// LabelN is 1400 + N.
constexpr int Label1 = 1401;
constexpr int Label2 = 1402;
constexpr int Label3 = 1403;
constexpr int Label4 = 1404;
constexpr int Label5 = 1405;
constexpr int Label6 = 1406;
constexpr int Label7 = 1407;
constexpr int Label8 = 1408;
constexpr int Label9 = 1409;
constexpr int Label10 = 1410;
constexpr int Label11 = 1411;
constexpr int Label12 = 1412;
constexpr int Label13 = 1413;
constexpr int Label14 = 1414;
constexpr int Label15 = 1415;

// Menu commands; the menus mfile and MHelp are popups.
constexpr int MFsave = 2001;
constexpr int MFprint = 2002;
constexpr int MFexit = 2003;
constexpr int MHelpHTML = 2011;
constexpr int MHabout = 2012;
// The menu "Сервис" between them: "Провод и окно сердечника…".
constexpr int MSwire = 2021;

// The About box, FormAbout.
namespace about {
constexpr const wchar_t *kWindowClass = L"ZolvanAbout";
constexpr int Image2 = 3001;
constexpr int Label1 = 3011;
constexpr int Label2 = 3012;
constexpr int Label3 = 3013;
constexpr int Label4 = 3014;
constexpr int Label5 = 3015;
constexpr int Command1 = 3021;
} // namespace about

// The window "Провод и окно".
namespace wire {
constexpr const wchar_t *kWindowClass = L"ZolvanWire";
constexpr int FrameWire = 4001;
constexpr int FrameWindow = 4002;
// What the user types.
constexpr int MaxStrand = 4101;
constexpr int StripThickness = 4102;
constexpr int WindowWidth = 4103;
constexpr int WindowHeight = 4104;   // a rod core's only
constexpr int WindowDiameter = 4105; // a toroid's only
constexpr int FillLimit = 4106;
// The wire of winding I; winding II's box is one further.
constexpr int Section = 4201;
constexpr int Diameter = 4211;
constexpr int StandardDiameter = 4221;
constexpr int Awg = 4231;
constexpr int Strands = 4241;
constexpr int StripWidth = 4251;
constexpr int kSecondWinding = 1;
// The window check.
constexpr int CopperArea = 4301;
constexpr int Fill = 4302;
constexpr int MinimumArea = 4303;
constexpr int MaximumCurrent = 4304;
constexpr int Verdict = 4305;
constexpr int Close = 4401;
// Labels from 4500 on.
} // namespace wire

} // namespace zolvan::calculator
