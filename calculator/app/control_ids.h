// The ids of the calculator's controls and menu items: the main window's and
// the About box's by their designed names, and by role. Unique across the
// windows, so that an id names one control wherever it turns up. The
// end-to-end tests find the controls by these.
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
// The menu "Сервис" between them: "Провод и окно сердечника…",
// "Регулировка тока…" and "Намотка и потери…".
constexpr int MSwire = 2021;
constexpr int MSregulation = 2022;
constexpr int MSwinding = 2023;

// The main window's ids by role.
namespace main_window {
constexpr int InputFrame = Frame2;
constexpr int MainsVoltageLabel = Label1;
constexpr int OutputVoltageLabel = Label2;
constexpr int MaxWeldCurrentLabel = Label3;
constexpr int CoreSectionLabel = Label5;
constexpr int MainsVoltage = Text4;
constexpr int OutputVoltage = Text3;
constexpr int MaxWeldCurrent = Text2;
constexpr int CoreSection = Text1;
constexpr int PrimaryMaterialLabel = Label6;
constexpr int SecondaryMaterialLabel = Label7;
constexpr int CoreTypeLabel = Label12;
constexpr int MaxInductionLabel = Label13;
constexpr int PrimaryMaterial = Combo1;
constexpr int SecondaryMaterial = Combo2;
constexpr int CoreType = Combo3;
constexpr int MaxInduction = Text10;
constexpr int ResultFrame = Frame1;
constexpr int OverallPowerLabel = Label4;
constexpr int PrimaryTurnsLabel = Label10;
constexpr int SecondaryTurnsLabel = Label11;
constexpr int PrimaryMaxCurrentLabel = Label15;
constexpr int RequiredPowerLabel = Label14;
constexpr int PrimaryWireSectionLabel = Label8;
constexpr int SecondaryWireSectionLabel = Label9;
constexpr int OverallPower = Text5;
constexpr int PrimaryTurns = Text6;
constexpr int SecondaryTurns = Text7;
constexpr int PrimaryMaxCurrent = Text12;
constexpr int RequiredPower = Text11;
constexpr int PrimaryWireSection = Text8;
constexpr int SecondaryWireSection = Text9;
constexpr int Calculate = cndCalc;
constexpr int Exit = cndExit;
} // namespace main_window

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
// The same ids by role.
constexpr int Picture = Image2;
constexpr int Description = Label1;
constexpr int EmailHeading = Label3;
constexpr int Email = Label2;
constexpr int SiteHeading = Label4;
constexpr int Site = Label5;
constexpr int Ok = Command1;
} // namespace about

// The window "Провод и окно".
namespace wire {
constexpr const wchar_t *kWindowClass = L"ZolvanWire";
constexpr int FrameWire = 4001;
constexpr int FrameWindow = 4002;
constexpr int FrameDuty = 4003;
constexpr int FramePicture = 4004;
// What the user types.
constexpr int MaxStrand = 4101;
constexpr int StripThickness = 4102;
constexpr int WindowWidth = 4103;
constexpr int WindowHeight = 4104;   // a rod core's only
constexpr int WindowDiameter = 4105; // a toroid's only
constexpr int FillLimit = 4106;
constexpr int Duty = 4107;
constexpr int CopperDensity = 4108;
constexpr int AluminiumDensity = 4109;
// The wire of winding I, and beside each box winding II's, one further.
constexpr int Section = 4201;
constexpr int Section2 = 4202;
constexpr int Diameter = 4211;
constexpr int Diameter2 = 4212;
constexpr int StandardDiameter = 4221;
constexpr int StandardDiameter2 = 4222;
constexpr int Awg = 4231;
constexpr int Awg2 = 4232;
constexpr int Strands = 4241;
constexpr int Strands2 = 4242;
constexpr int StripWidth = 4251;
constexpr int StripWidth2 = 4252;
constexpr int Density = 4261;
constexpr int Density2 = 4262;
// The window check.
constexpr int CopperArea = 4301;
constexpr int Fill = 4302;
constexpr int MinimumArea = 4303;
constexpr int MaximumCurrent = 4304;
constexpr int Verdict = 4305;
// The duty and the core.
constexpr int ContinuousCurrent = 4311;
constexpr int CurrentAt60 = 4312;
constexpr int MinutesInTen = 4313;
constexpr int EquivalentPower = 4314;
constexpr int CoreLimit = 4315;
// The picture and its legend.
constexpr int Picture = 4321;
constexpr int PrimaryLegend = 4322;
constexpr int SecondaryLegend = 4323;
constexpr int LimitLegend = 4324;
constexpr int Close = 4401;
// The labels beside the boxes.
constexpr int MaxStrandLabel = 4501;
constexpr int StripThicknessLabel = 4502;
constexpr int FirstWindingLabel = 4503;
constexpr int SecondWindingLabel = 4504;
constexpr int SectionLabel = 4511;
constexpr int DiameterLabel = 4512;
constexpr int StandardDiameterLabel = 4513;
constexpr int AwgLabel = 4514;
constexpr int StrandsLabel = 4515;
constexpr int StripWidthLabel = 4516;
constexpr int DensityLabel = 4517;
constexpr int WindowWidthLabel = 4521;
constexpr int WindowHeightLabel = 4522;
constexpr int WindowDiameterLabel = 4523;
constexpr int FillLimitLabel = 4524;
constexpr int CopperAreaLabel = 4525;
constexpr int FillLabel = 4526;
constexpr int MinimumAreaLabel = 4527;
constexpr int MaximumCurrentLabel = 4528;
constexpr int DutyLabel = 4531;
constexpr int CopperDensityLabel = 4532;
constexpr int AluminiumDensityLabel = 4533;
constexpr int ContinuousCurrentLabel = 4534;
constexpr int CurrentAt60Label = 4535;
constexpr int MinutesInTenLabel = 4536;
constexpr int EquivalentPowerLabel = 4537;
} // namespace wire

// The window "Регулировка тока".
namespace regulation {
constexpr const wchar_t *kWindowClass = L"ZolvanRegulation";
// The frames last: 45xx are the wire window's labels.
constexpr int FrameTaps = 4901;
constexpr int FrameChoke = 4902;
// Input boxes and buttons; the taps' boxes follow each other.
constexpr int Saturation = 4601;
constexpr int Tap1 = 4602;
constexpr int Tap2 = 4603;
constexpr int Tap3 = 4604;
constexpr int Tap4 = 4605;
constexpr int Tap5 = 4606;
constexpr int ChokeFrom = 4607;
constexpr int ChokeTo = 4608;
constexpr int ChokeStep = 4609;
constexpr int ProposeTaps = 4610;
constexpr int Close = 4611;
// The tables' columns, one line a row, and the notes under them.
constexpr int TapTurns = 4701;
constexpr int TapVoltage = 4702;
constexpr int TapInduction = 4703;
constexpr int TapWarnings = 4704;
constexpr int TapNote = 4705;
constexpr int OpenCircuitVoltage = 4711;
constexpr int ChokeCurrent = 4712;
constexpr int ChokeArcVoltage = 4713;
constexpr int ChokeReactance = 4714;
constexpr int ChokeInductance = 4715;
constexpr int ChokeWarnings = 4716;
constexpr int ChokeNote = 4717;
constexpr int ChokeElectrode = 4718;
// Labels and the tables' headings.
constexpr int SaturationLabel = 4801;
constexpr int TapsLabel = 4802;
constexpr int TurnsHeading = 4803;
constexpr int VoltageHeading = 4804;
constexpr int InductionHeading = 4805;
constexpr int TapWarningsHeading = 4806;
constexpr int ChokeFromLabel = 4811;
constexpr int ChokeToLabel = 4812;
constexpr int ChokeStepLabel = 4813;
constexpr int CurrentHeading = 4814;
constexpr int ArcVoltageHeading = 4815;
constexpr int ReactanceHeading = 4816;
constexpr int InductanceHeading = 4817;
constexpr int ChokeWarningsHeading = 4818;
constexpr int ElectrodeHeading = 4819;
} // namespace regulation

// The window "Намотка и потери".
namespace winding {
constexpr const wchar_t *kWindowClass = L"ZolvanWinding";
constexpr int FrameWindings = 5001;
constexpr int FrameLosses = 5002;
constexpr int FrameTest = 5003;
// What the user types, and the button.
constexpr int LegWidth = 5101;       // a rod core's only
constexpr int StackThickness = 5102; //
constexpr int ToroidDiameter = 5103; // a toroid's only
constexpr int ToroidHeight = 5104;   //
constexpr int WindowWidth = 5105;    // a rod core's only
constexpr int WindowHeight = 5106;   //
constexpr int WindowDiameter = 5107; // a toroid's only
constexpr int FillLimit = 5108;
constexpr int TurnLength = 5109;
constexpr int Reserve = 5110;
constexpr int SpecificLoss = 5111; // W/kg
constexpr int Duty = 5112;
constexpr int TestTurns = 5113;
constexpr int TestVoltage = 5114;
constexpr int MeasuredMains = 5115;
constexpr int Close = 5116;
// The windings as built: winding I's box, and beside it winding II's, one further.
constexpr int LegBuild = 5201;
constexpr int MeanTurn = 5202;
constexpr int Length = 5211;
constexpr int Length2 = 5212;
constexpr int LengthToBuy = 5221;
constexpr int LengthToBuy2 = 5222;
constexpr int Mass = 5231;
constexpr int Mass2 = 5232;
constexpr int MassToBuy = 5241;
constexpr int MassToBuy2 = 5242;
constexpr int Resistance = 5251;
constexpr int Resistance2 = 5252;
constexpr int ResistanceHot = 5261;
constexpr int ResistanceHot2 = 5262;
constexpr int Loss = 5271;
constexpr int Loss2 = 5272;
constexpr int WindingsNote = 5281;
// The losses and the steel.
constexpr int CopperLoss = 5301;
constexpr int MeanCopperLoss = 5302;
constexpr int VoltageDrop = 5303;
constexpr int GrossSection = 5304;
constexpr int NetSection = 5305;
constexpr int Path = 5306;
constexpr int SteelMass = 5307;
constexpr int Induction = 5308;
constexpr int SteelLoss = 5309; // W
constexpr int ArcPower = 5310;
constexpr int Efficiency = 5311;
constexpr int MeanHeat = 5312;
constexpr int LossNote = 5313;
// The test winding.
constexpr int VoltsPerTurn = 5401;
constexpr int PrimaryTurns = 5402;
constexpr int TestInduction = 5403;
constexpr int SecondaryTurns = 5404;
constexpr int OpenCircuitVoltage = 5405;
constexpr int MoreTurns = 5406;
constexpr int TestNote = 5407;
// The labels beside the boxes and over the columns.
constexpr int LegSizeLabel = 5501;
constexpr int ToroidSizeLabel = 5502;
constexpr int WindowSizeLabel = 5503;
constexpr int WindowDiameterLabel = 5504;
constexpr int FillLimitLabel = 5505;
constexpr int TurnLengthLabel = 5506;
constexpr int ReserveLabel = 5507;
constexpr int LegBuildLabel = 5508;
constexpr int MeanTurnLabel = 5509;
constexpr int FirstWindingLabel = 5511;
constexpr int SecondWindingLabel = 5512;
constexpr int LengthLabel = 5513;
constexpr int LengthToBuyLabel = 5514;
constexpr int MassLabel = 5515;
constexpr int MassToBuyLabel = 5516;
constexpr int ResistanceLabel = 5517;
constexpr int ResistanceHotLabel = 5518;
constexpr int LossLabel = 5519;
constexpr int SpecificLossLabel = 5521;
constexpr int DutyLabel = 5522;
constexpr int GrossSectionLabel = 5523;
constexpr int NetSectionLabel = 5524;
constexpr int PathLabel = 5525;
constexpr int SteelMassLabel = 5526;
constexpr int InductionLabel = 5527;
constexpr int SteelLossLabel = 5528;
constexpr int CopperLossLabel = 5529;
constexpr int MeanCopperLossLabel = 5530;
constexpr int VoltageDropLabel = 5531;
constexpr int ArcPowerLabel = 5532;
constexpr int EfficiencyLabel = 5533;
constexpr int MeanHeatLabel = 5534;
constexpr int TestTurnsLabel = 5541;
constexpr int TestVoltageLabel = 5542;
constexpr int MeasuredMainsLabel = 5543;
constexpr int VoltsPerTurnLabel = 5544;
constexpr int PrimaryTurnsLabel = 5545;
constexpr int TestInductionLabel = 5546;
constexpr int SecondaryTurnsLabel = 5547;
constexpr int OpenCircuitVoltageLabel = 5548;
} // namespace winding

} // namespace zolvan::calculator
