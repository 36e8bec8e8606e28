#pragma once

// Command ids of the framework's standard commands, each declared here only; each action's
// objectName is its id. The bars and the first pane carry the framework's window ids.
namespace qor {

inline constexpr int kIdFileNew = 57600;
inline constexpr int kIdFileOpen = 57601;
inline constexpr int kIdFileSave = 57603;
inline constexpr int kIdFilePrintSetup = 57606;
inline constexpr int kIdFilePrint = 57607;
inline constexpr int kIdFilePrintDirect = 57608;
inline constexpr int kIdFilePrintPreview = 57609;
inline constexpr int kIdEditCopy = 57634;
inline constexpr int kIdEditCut = 57635;
inline constexpr int kIdEditFind = 57636;
inline constexpr int kIdEditPaste = 57637;
inline constexpr int kIdEditUndo = 57643;
inline constexpr int kIdAppAbout = 57664;
inline constexpr int kIdAppExit = 57665;
inline constexpr int kIdHelpFinder = 57667;
inline constexpr int kIdContextHelp = 57669;
inline constexpr int kIdNextPane = 57680;
inline constexpr int kIdPrevPane = 57681;
inline constexpr int kIdViewToolBar = 59392;
inline constexpr int kIdViewStatusBar = 59393;
inline constexpr int kIdPaneFirst = 59648;

}  // namespace qor
