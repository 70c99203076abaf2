// Numeric ids of commands, controls, dialogs, modes and states.
//
// Modes and states are numbers from the resource-id range, not small integers, and keep
// the values the program has always used (stored settings and request files rely on
// some of them). wx reserves 4999..5999 for its own ids: never put an id there.
#pragma once

namespace ids {

// ------------------------------------------------------------------ command groups
// Main menu, toolbars and the file lists' menus.
constexpr int kCommandFirst = 1008;
constexpr int kCommandLast = 1300;
constexpr int kCommandHighFirst = 32784;
constexpr int kCommandHighLast = 32925;
constexpr int kFolderToolbarFoldersTree = 1918;
constexpr int kFolderToolbarPdfFiles = 1928;
constexpr int kSettingsToolbarFirst = 3030;
constexpr int kSettingsToolbarSecond = 3032;
constexpr int kSubfolderSwitch = 33786;
// The Go button's drive items: kGoDriveBase + the drive's index.
constexpr int kGoDriveBase = 3000;
// The PDF tools pages.
constexpr int kPdfToolsPageFirst = 3130;
constexpr int kPdfToolsPageLast = 3138;
// The header and footer text-content menus.
constexpr int kHeaderFooterContentFirst = 2531;
constexpr int kHeaderFooterContentLast = 2539;
// Context-menu items of files and folders.
constexpr int kShellContextFirst = 20000;
constexpr int kShellContextLast = 21000;
// The build window's tray menu and the main window's tray menu.
constexpr int kBuildTrayMenuFirst = 22877;
constexpr int kBuildTrayMenuLast = 22881;
constexpr int kMainTrayMenuFirst = 22884;
constexpr int kMainTrayMenuLast = 22887;
// The framework's own commands.
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kStatusBar = 59393;

// ------------------------------------------------------------------ messages between panes
constexpr int kRefreshFileList = 32785;
constexpr int kRightListMoveUp = 2024;
constexpr int kRightListMoveDown = 2025;
constexpr int kRightListRemove = 2026;
constexpr int kRightListDropFiltered = 2027;
constexpr int kStartExplorerBuild = 1042;
constexpr int kOpenSettingsSheet = 1044;
constexpr int kLayoutBuildListRows = 1214;
constexpr int kPaneLayoutFirst = 1210;
constexpr int kPaneLayoutSecond = 1212;
constexpr int kPaneLayoutFourth = 1216;
// Tool pages' buttons that act on their file list.
constexpr int kListAddFiles = 1266;
constexpr int kListAddFolders = 1268;
constexpr int kListMoveUp = 1262;
constexpr int kListMoveDown = 1264;
constexpr int kListRemove = 1258;

// Tray icon callbacks.
constexpr int kMainTrayCallback = 32778;
constexpr int kBuildTrayCallback = 32788;

// ------------------------------------------------------------------ dialogs and resources
constexpr int kMainFrameResource = 128;
constexpr int kBuildDialog = 1830;
constexpr int kFileFilterDialog = 1066;
constexpr int kSortAscendingIcon = 130;
constexpr int kSortDescendingIcon = 131;

// ------------------------------------------------------------------ run states
// The word a progress window's worker polls between files and pages.
namespace run {
constexpr int kBuildRunning = 1234;
constexpr int kBuildPaused = 1224;
constexpr int kBuildCancelled = 1254;
constexpr int kMergerRunning = 1310;
constexpr int kMergerPaused = 1312;
constexpr int kMergerCancelled = 1308;
constexpr int kSplitterRunning = 1316;
constexpr int kSplitterPaused = 1318;
constexpr int kSplitterCancelled = 1314;
constexpr int kExtractorRunning = 1322;
constexpr int kExtractorPaused = 1324;
constexpr int kExtractorCancelled = 1320;
constexpr int kRemoverRunning = 1328;
constexpr int kRemoverPaused = 1330;
constexpr int kRemoverCancelled = 1326;
}  // namespace run

// ------------------------------------------------------------------ modes
namespace launch {
constexpr int kNormal = 1424;
constexpr int kExplorerOneToOne = 1426;
constexpr int kExplorerAllToOne = 1428;
constexpr int kExplorerSettings = 1430;
// The file-manager launcher asks the program only to show a message.
constexpr int kLauncherMessage = 1432;
}  // namespace launch

namespace pane {
constexpr int kRightFileList = 1536;
constexpr int kBuildList = 1538;
}  // namespace pane

namespace recursive {
constexpr int kAllBelowFolder = 1305;
constexpr int kSelectedRows = 1306;
}  // namespace recursive

// ------------------------------------------------------------------ engine (build, tools)
// (later additions of the engine go here)
namespace build {
// Build window (dialog 1830): the file group, the page group and the buttons.
constexpr int kFileName = 1082;
constexpr int kFileBar = 1081;
constexpr int kFileCount = 1083;
constexpr int kFilePercent = 1086;
constexpr int kPageName = 1175;
constexpr int kPageBar = 1172;
constexpr int kPageCount = 1174;
constexpr int kPagePercent = 1176;
constexpr int kPause = 2107;
constexpr int kContinue = 1087;
constexpr int kBackground = 2097;
constexpr int kCancel = 2087;
// Tray menu of the build window and its items.
constexpr int kTrayMenu = 22875;
constexpr int kTrayRestore = 22877;
constexpr int kTrayMinimise = 22878;
constexpr int kTrayPause = 22879;
constexpr int kTrayContinue = 22880;
constexpr int kTrayCancel = 22881;
constexpr int kTrayAnimationFirst = 22971;
constexpr int kTrayAnimationLast = 22986;
constexpr int kMainTrayIcon = 22987;
// "Get New PDF File Name" (dialog 1930).
constexpr int kNewNameDialog = 1930;
constexpr int kNewNameShownText = 1091;
constexpr int kNewNameAutoRename = 1093;
constexpr int kNewNameOverwrite = 1089;
constexpr int kNewNameSkip = 1088;
constexpr int kNewNameEnter = 1090;
constexpr int kNewNameEdit = 1015;
// Check-box message box: its check box and separator line.
constexpr int kCheckBoxMessageCheck = 666;
constexpr int kCheckBoxMessageLine = 111;
}  // namespace build

// The page tools' progress windows: each window, its buttons, and the progress controls
// that the tool drivers fill.
namespace toolprogress {
struct Controls {
    int dialog, pause, resume, cancel;
    int fileBar, fileName, fileCount, filePercent, pageBar, pageCount, pagePercent;
};
constexpr Controls kMerger{3238, 3240, 3242, 3244, 3245, 3248, 3246, 3247, 3249, 3250, 3251};
constexpr Controls kSplitter{3252, 3253, 3254, 3255, 3256, 3259, 3257, 3258, 3260, 3261, 3262};
constexpr Controls kExtractor{3265, 3266, 3267, 3268, 3269, 3272, 3270, 3271, 3273, 3274, 3275};
constexpr Controls kRemover{3280, 3281, 3282, 3283, 3284, 3287, 3285, 3286, 3288, 3289, 3290};
}  // namespace toolprogress

// "Enter PDF File Password" (dialog 154).
namespace password {
constexpr int kDialog = 154;
constexpr int kFilePath = 1185;
constexpr int kPasswordEdit = 1015;
constexpr int kConfirmEdit = 1016;
constexpr int kSkipProtected = 1079;
constexpr int kSetAsDefault = 1077;
}  // namespace password

// Source types by extension.
namespace source {
constexpr int kJpeg = 1264;
constexpr int kJpeg2000 = 1269;
constexpr int kBmp = 1274;
constexpr int kGif = 1279;
constexpr int kPng = 1284;
constexpr int kTiff = 1289;
constexpr int kPdf = 1290;
constexpr int kOther = 1294;
}  // namespace source

// ------------------------------------------------------------------ settings sheet and pages
namespace settings {
// The sheet's caption (string "Settings").
constexpr int kSheetCaption = 32878;
// The pages' dialogs, in tab order.
constexpr int kGeneralPage = 1630;
constexpr int kPageOptionsPage = 1124;
constexpr int kHeaderFooterPage = 2430;
constexpr int kDocumentInfoPage = 1130;
constexpr int kSecurityPage = 1330;
constexpr int kImageLayoutPage = 2030;
constexpr int kTiffOptionsPage = 2730;
constexpr int kViewerOptionsPage = 2230;
constexpr int kWatermarksPage = 2830;
constexpr int kFontEmbeddingPage = 2630;
constexpr int kOptimizingPage = 2330;
}  // namespace settings
// (later additions of the settings go here)
namespace settings {
// The "..." menus of the header and footer Content boxes: page number, current file
// name, build date, build time.
constexpr int kHeaderContentMenu = 2530;
constexpr int kHeaderPageNumber = 2531;
constexpr int kHeaderBuildTime = 2534;
constexpr int kFooterContentMenu = 2535;
constexpr int kFooterPageNumber = 2536;
constexpr int kFooterBuildTime = 2539;
}  // namespace settings

// The controls of the settings pages.
namespace settings {
namespace general {
constexpr int kOneToOne = 1069, kAllToOne = 1070;
constexpr int kSameName = 1071, kSetName = 1072, kNameEdit = 1015;
constexpr int kSamePath = 1080, kSetPath = 1081, kPathEdit = 1016, kBrowse = 1073;
constexpr int kAutoRename = 1092, kOverwrite = 1076, kSkip = 1075, kAskName = 1074;
constexpr int kHideMinimized = 1077, kSkipUnsupported = 1078, kOpenAfter = 1079, kTurnOff = 1117;
}  // namespace general
namespace pageoptions {
constexpr int kStandard = 1013, kCustom = 1014, kSizeList = 1001, kUnitList = 1023, kPreview = 1022;
constexpr int kPreviewCaption = 1021;
constexpr int kPagesList = 1037, kOrdersList = 1040;
// Each length: its edit box and its spin buttons.
constexpr int kWidth = 1015, kWidthSpin = 1017, kHeight = 1016, kHeightSpin = 1018;
constexpr int kMarginTop = 1025, kMarginTopSpin = 1026, kMarginLeft = 1028, kMarginLeftSpin = 1029;
constexpr int kMarginBottom = 1031, kMarginBottomSpin = 1032, kMarginRight = 1034, kMarginRightSpin = 1035;
constexpr int kCropTop = 1195, kCropTopSpin = 1200, kCropLeft = 1197, kCropLeftSpin = 1201;
constexpr int kCropBottom = 1198, kCropBottomSpin = 1202, kCropRight = 1196, kCropRightSpin = 1203;
}  // namespace pageoptions
// The header's and the footer's controls.
struct HeaderFooterControls {
    int type, content, browse, position, webLink, fitMode, fitOptions, font, color, size, effect, render;
    int firstMacro;
};
constexpr HeaderFooterControls kHeaderControls{1001, 1124, 1126, 1119, 1120, 1160, 1137,
                                               1143, 1141, 1144, 1123, 1125, kHeaderPageNumber};
constexpr HeaderFooterControls kFooterControls{1127, 1130, 1135, 1128, 1129, 1161, 1138,
                                               1145, 1142, 1146, 1133, 1134, kFooterPageNumber};
namespace docinfo {
constexpr int kTitle = 1015, kAuthor = 1016, kSubject = 1017, kKeywords = 1018, kCreator = 1019, kLink = 1020;
}  // namespace docinfo
namespace security {
constexpr int kLevel = 1001, kUserOn = 1040, kUser = 1015, kUserConfirm = 1016, kUserConfirmLabel = 1042;
constexpr int kOwnerOn = 1041, kOwner = 1017, kOwnerConfirm = 1018, kOwnerConfirmLabel = 1043;
constexpr int kShowPassword = 1052;
constexpr int kNoPrint = 1044, kNoModify = 1045, kNoAssemble = 1046, kNoAccess = 1047, kNoCopy = 1048;
constexpr int kNoComment = 1049, kNoFormFilling = 1050, kNoHighResPrint = 1051;
}  // namespace security
namespace imagelayout {
constexpr int kRotateIndividually = 1094, kRotateAll = 1095, kAngle = 1096, kHorizontal = 1097, kVertical = 1098;
constexpr int kFitAuto = 1099, kFitWithout = 1100, kFitFactor = 1101, kAutoList = 1102, kWithoutList = 1103;
constexpr int kScaling = 1015, kScalingSpin = 1017, kResolution = 1105, kCustomDpi = 1016;
}  // namespace imagelayout
namespace tiff {
constexpr int kFromTo = 1153, kPreset = 1154, kPageList = 1155, kFromEdit = 1016, kToEdit = 1158;
constexpr int kFromSpin = 1017, kToSpin = 1018, kPresetList = 1001, kListEdit = 1015;
constexpr int kOnePagePerPdf = 1156, kAllPagesInOnePdf = 1157;
}  // namespace tiff
namespace viewer {
constexpr int kPageMode = 1001, kPageLayout = 1114, kTransition = 1115, kDuration = 1116, kCustomSeconds = 1015;
constexpr int kHideToolBar = 1077, kHideMenuBar = 1078, kHideWindowControls = 1106, kDisplayTitle = 1079;
constexpr int kFitWidth = 1108, kFitHeight = 1109, kFitWindow = 1107;
constexpr int kFitVisible = 1113, kFitVisibleWidth = 1111, kFitVisibleHeight = 1112;
}  // namespace viewer
namespace watermarks {
constexpr int kType = 1001, kContent = 1169, kBrowse = 1159, kHorizontal = 1160, kVertical = 1161, kEffect = 1162;
constexpr int kTextWebLink = 1163, kTextRotation = 1016, kTextRotationSpin = 1017, kFont = 1170, kColor = 1164;
constexpr int kRender = 1171, kFitOption = 1165, kImageWebLink = 1166, kImageRotation = 1168;
constexpr int kImageRotationSpin = 1018;
}  // namespace watermarks
namespace fonts {
constexpr int kEmbed = 2640, kSubset = 2641, kEmbedSelected = 1148, kEmbedAll = 1147, kAvailable = 1149;
constexpr int kAdd = 1150, kRemove = 1251, kSelected = 1152;
}  // namespace fonts
namespace optimizing {
constexpr int kFastWebView = 1077;
}  // namespace optimizing
}  // namespace settings

// ------------------------------------------------------------------ file lists
// (later additions of the file lists go here)
// The build list's list control and the commands of its menu (the others it uses are
// above: kListAddFiles, kListAddFolders, kListMoveUp, kListMoveDown, kListRemove,
// kRefreshFileList).
constexpr int kBuildListCtrl = 102;
constexpr int kBuildListMenu = 1238;
constexpr int kListOpenFile = 1122;
constexpr int kListOpenLocation = 1270;
constexpr int kListSelectAll = 32784;
constexpr int kListInvertSelection = 1239;
constexpr int kListPdfSettings = 1114;
constexpr int kListBuildAll = 32786;
constexpr int kListBuildSelected = 32788;
constexpr int kListRotate0 = 32792;
constexpr int kListRotate90 = 32794;
constexpr int kListRotate180 = 32796;
constexpr int kListRotate270 = 32798;
constexpr int kListFileFilter = 1272;
constexpr int kListClear = 1259;
// "Sort by" commands, one per column in column order.
constexpr int kListSortByColumn[12] = {32806, 32808, 32810, 32812, 32814, 1260,
                                       32813, 32815, 32915, 32918, 32921, 32925};
// Controls of the "File Filter" dialog.
constexpr int kFilterOptionsGroup = 1012;
constexpr int kFilterShowAll = 1074;
constexpr int kFilterApplyCriteria = 1075;
constexpr int kFilterShowJpg = 1078;
constexpr int kFilterShowJp2 = 1082;
constexpr int kFilterShowTif = 1086;
constexpr int kFilterShowBmp = 1080;
constexpr int kFilterShowPng = 1084;
constexpr int kFilterShowGif = 1088;
constexpr int kFilterShowPdf = 10770;
constexpr int kFilterAutoApply = 1072;

// ------------------------------------------------------------------ PDF tools
// (later additions of the tools go here)
namespace tools {
// The sheet's caption (string "PDF Tools (Velmora PDF Manager)") and its check box.
constexpr int kSheetCaption = 32880;
constexpr int kAlwaysOnTop = 104;
// Commands of the main window that open the sheet on a page.
constexpr int kOpenMerger = 3130;
constexpr int kOpenSplitter = 3132;
constexpr int kOpenExtractor = 3134;
constexpr int kOpenRemover = 3135;
constexpr int kOpenFinder = 3138;

// The controls of each page tool's page: its list's buttons, the destination fields,
// the options button and the start buttons.
namespace page {
struct Controls {
    int addFiles, addFolders, moveUp, moveDown, remove;
    int nameMode;  // the name-mode list; 0 for the merger, which has none
    int name, location, chooseLocation, options, startAll, startSelected;
};
constexpr Controls kMerger{1159, 1205, 1206, 1207, 1208, 0, 3206, 3208, 3210, 1209, 3212, 1210};
constexpr Controls kSplitter{3420, 3422, 3424, 3426, 3428, 1001, 3180, 3182, 3184, 3414, 3416, 3418};
constexpr Controls kExtractor{3450, 3452, 3454, 3456, 3458, 3460, 1186, 1187, 1189, 3444, 3446, 3448};
constexpr Controls kRemover{3482, 3484, 3486, 3488, 3490, 3492, 3309, 3310, 3311, 3476, 3478, 3480};
}  // namespace page

// The controls of each page tool's options window: the owner-password group and its
// buttons, and the tool's own groups.
namespace options {
struct PasswordControls {
    int enterIndividually, applyGiven, password, confirmation, ok, cancel;
};
constexpr PasswordControls kMergerPassword{1193, 1194, 1015, 1016, 1159, 1211};
constexpr PasswordControls kSplitterPassword{3406, 3408, 3410, 3412, 3402, 3404};
constexpr PasswordControls kExtractorPassword{3436, 3438, 3440, 3442, 3432, 3434};
constexpr PasswordControls kRemoverPassword{3468, 3470, 3472, 3474, 3464, 3466};
// The splitter's range (every page, or from one page to another) and the way to split
// it (into so many parts, or into parts of so many pages), each in its group.
struct SplitControls {
    int everyPage, pageRange, from, fromSpin, to, toSpin;
    int byParts, parts, partsSpin, byPages, pagesPerPart, pagesPerPartSpin;
    int modeGroup;
};
constexpr SplitControls kSplitter{1191, 1192, 1015, 1017, 1016, 1018, 3186, 3188, 3190, 3196, 3192, 3194, 3172};
// The extractor's and the remover's pages: a range, a preset or a list, in one group.
struct SelectionControls {
    int rangeRadio, presetRadio, listRadio, from, fromSpin, to, toSpin, preset, list;
    int group;
};
constexpr SelectionControls kExtractorSelection{3142, 3152, 3156, 3144, 3146, 3148, 3150, 3154, 3158, 3164};
constexpr SelectionControls kRemoverSelection{3296, 3301, 3303, 3297, 3298, 3299, 3300, 3302, 3304, 3305};
// The extractor's outputs: one file per page, or all pages in one file.
constexpr int kExtractModeGroup = 3166;
constexpr int kExtractOnePagePerFile = 3160;
constexpr int kExtractAllPagesInOneFile = 3162;
}  // namespace options

// The tool and finder list views: list controls and context menus.
constexpr int kMergerListCtrl = 103;
constexpr int kSplitterListCtrl = 105;
constexpr int kExtractorListCtrl = 106;
constexpr int kRemoverListCtrl = 107;
constexpr int kFinderResultsListCtrl = 108;
constexpr int kFinderFolderListCtrl = 109;
constexpr int kSearchResultsListCtrl = 110;
constexpr int kMergerListMenu = 1240;
constexpr int kFinderResultsMenu = 1242;
constexpr int kFinderFolderMenu = 1243;
constexpr int kSplitterListMenu = 1244;
constexpr int kExtractorListMenu = 1245;
constexpr int kRemoverListMenu = 1246;
// The finder's two workers.
namespace finder {
// The finder's progress window.
constexpr int kProgressDialog = 3514;
constexpr int kWalkerRunning = 1572;
constexpr int kWalkerPaused = 1574;
constexpr int kWalkerCancelled = 1570;
constexpr int kMatcherRunning = 1566;
constexpr int kMatcherPaused = 1568;
constexpr int kMatcherCancelled = 1564;
}  // namespace finder
}  // namespace tools

// ------------------------------------------------------------------ browser
// (later additions of the browser go here)
namespace browser {
// The right-hand file list's list control and the left pane's folder tree.
constexpr int kRightListCtrl = 101;
constexpr int kFolderTree = 59648;
// Menus: the right-hand list's context menu and the tree's.
constexpr int kRightListMenu = 1002;
constexpr int kTreeMenu = 1000;
// Commands of the right-hand list's menu (others it shares with the build list: open
// 1122, select all 32784, PDF settings 1114, build 32786/32788, rotation
// 32792..32798, refresh 32785).
constexpr int kSearchPdfInfo = 32789;
constexpr int kFileFilterOptions = 1092;
constexpr int kMenuMoveUp = 1094;
constexpr int kMenuMoveDown = 1096;
constexpr int kMenuRemove = 1098;
constexpr int kDeleteFiles = 32802;
constexpr int kRenameFile = 32804;
constexpr int kViewTiles = 32824;
constexpr int kViewSmallIcons = 32826;
constexpr int kViewList = 32828;
constexpr int kViewDetails = 32830;
// What GetViewModeCommand answers (and the profile keeps) for each view style.
constexpr int kViewModeIcon = 32816;
constexpr int kViewModeSmallIcon = 32818;
constexpr int kViewModeList = 32820;
constexpr int kViewModeReport = 32822;
constexpr int kShellVerbProperties = 32874;
constexpr int kShellVerbCopy = 32876;
// "Sort by" commands, one per column of the right-hand list in column order.
constexpr int kSortByColumn[11] = {32806, 32808, 32810, 32812, 32814, 32813,
                                   32815, 32915, 32918, 32921, 32925};
// The tree menu's greyed "(empty)" item.
constexpr int kEmptyShellMenu = 32777;
// Address bar: its dialog bar, label and history combo box.
constexpr int kAddressBar = 128;
constexpr int kAddressLabel = 1064;
constexpr int kAddressCombo = 1062;
// "Recursive Building" (dialog 3066): current file and total texts.
constexpr int kRecursiveDialog = 3066;
constexpr int kRecursiveCurrentFile = 1183;
constexpr int kRecursiveTotalFiles = 1184;
// Run states of recursive reading; the paused value serves the cooperative poll.
constexpr int kRecursiveReading = 1304;
constexpr int kRecursivePaused = 1302;
constexpr int kRecursiveCancelled = 1299;
// "Search PDF (Find in Current Folder)" (dialog 151).
constexpr int kSearchDialog = 151;
constexpr int kSearchField = 1001;
constexpr int kSearchText = 1015;
constexpr int kSearchMatchCase = 1077;
constexpr int kSearchWholeText = 1078;
constexpr int kSearchFind = 1214;
}  // namespace browser

// ------------------------------------------------------------------ main window
// (later additions of the main window go here)
namespace frame {
// Bars and panes.
constexpr int kFolderToolBar = 1006;
constexpr int kPdfBuildToolBar = 1028;
constexpr int kGoToolBar = 1058;
constexpr int kAddressBar = 59397;
constexpr int kOuterSplitterCode = 1528;
constexpr int kMainSplitterCode = 1530;
// Folder toolbar.
constexpr int kUpOneLevel = 1008;
constexpr int kShowFolders = 1010;
constexpr int kViews = 1012;
constexpr int kSortFile = 1014;
constexpr int kFileFilter = 1016;
constexpr int kRefresh = 1018;
constexpr int kMoveUp = 1034;
constexpr int kMoveDown = 1036;
constexpr int kRemove = 1038;
constexpr int kSearchPdf = 1918;
constexpr int kShowPdfOnly = 1928;
// The right-hand list's Search PDF dialog.
constexpr int kListSearchPdf = 32789;
// PDF build toolbar and Go button.
constexpr int kLoadSettingsButton = 3030;
constexpr int kSaveSettingsButton = 3032;
constexpr int kBuild = 1042;
constexpr int kSettings = 1044;
constexpr int kHelp = 1046;
constexpr int kGo = 1060;
// Main menu.
constexpr int kMenuUpOneFolder = 1090;
constexpr int kMenuOpen = 1122;
constexpr int kMenuSelectAll = 32784;
constexpr int kMenuRefresh = 32785;
constexpr int kMenuMoveUp = 1094;
constexpr int kMenuMoveDown = 1096;
constexpr int kMenuRemove = 1098;
constexpr int kMenuDeleteFiles = 32802;
constexpr int kMenuRenameFile = 32804;
constexpr int kMenuFilterOptions = 1092;
constexpr int kMenuBuildAll = 1110;
constexpr int kMenuBuildSelected = 1112;
constexpr int kMenuSettings = 1114;
constexpr int kMenuLoadSettings = 1116;
constexpr int kMenuSaveSettings = 1118;
constexpr int kMenuShowFoldersTree = 1108;
constexpr int kMenuShowPdfOnly = 1106;
constexpr int kMenuHelpContents = 1100;
constexpr int kMenuOnlineHelp = 1300;
constexpr int kMenuHomePage = 1104;
constexpr int kListProperties = 32874;
constexpr int kListCopy = 32876;
// View modes of the right-hand list, and the sort commands in column order.
constexpr int kViewTiles = 32824;
constexpr int kViewSmallIcons = 32826;
constexpr int kViewList = 32828;
constexpr int kViewDetails = 32830;
constexpr int kSortBy[11] = {32806, 32808, 32810, 32812, 32814, 32813, 32815, 32915, 32918, 32921, 32925};
// The Build drop-down.
constexpr int kBuildAllChoice = 32786;
constexpr int kBuildSelectedChoice = 32788;
// Pane layout.
constexpr int kBrowserOnly = 1208;
constexpr int kToggleBuildList = 1210;
constexpr int kToggleBrowser = 1212;
constexpr int kReLayoutRows = 1214;
constexpr int kShowBothPanes = 1216;
constexpr int kBuildListOnly = 1218;
constexpr int kFullMode = 1220;
// File manager integration.
constexpr int kShellIntegrationOn = 33788;
constexpr int kShellIntegrationOff = 33790;
// The PDF tools pages.
constexpr int kToolMerger = 3130;
constexpr int kToolSplitter = 3132;
constexpr int kToolExtractor = 3134;
constexpr int kToolRemover = 3135;
constexpr int kToolFinder = 3138;
// The Go button's drives: kGoDriveBase + index, at most this many.
constexpr int kGoDriveCount = 128;
// The main tray icon and its menu.
constexpr int kTrayIcon = 22883;
constexpr int kTrayRestore = 22884;
constexpr int kTrayMinimise = 22885;
constexpr int kTrayExit = 22886;
constexpr int kTrayAbout = 22887;
}  // namespace frame

}  // namespace ids
