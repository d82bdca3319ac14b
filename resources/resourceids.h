#pragma once

// Dialog and control ids, shared by the templates, their dialogs and the tests.

constexpr int IDC_STATIC = -1;

// Template 206: the progress window of the encoding job.
constexpr int IDD_BUILD_PROGRESS = 206;
constexpr int IDC_BUILD_CANCEL = 2000;
constexpr int IDC_BUILD_OUTPUT = 2001;
constexpr int IDC_BUILD_SIZE = 2002;
constexpr int IDC_BUILD_PROGRESS = 2003;
constexpr int IDC_BUILD_PERCENT = 2004;

// Template 203: the child of the open dialog for pictures and audio.
constexpr int IDD_OPEN_FILE_CHILD = 203;
constexpr int IDC_AUTOPLAY_CHECK = 1700;

// Template 207: the dialog shown when a video is made.
constexpr int IDD_VIDEO_COMPLETE = 207;
constexpr int IDC_UPLOAD_NOW = 2100;
constexpr int IDC_OPEN_WITH_PLAYER = 2101;
constexpr int IDC_LOCATE_FILE = 2102;

// Template 101: the main window.
constexpr int IDD_VIDORIA_DIALOG = 101;
constexpr int IDI_VIDORIA = 102;
constexpr int IDC_FOCUS_SINK = 1100;
constexpr int IDC_MINIMIZE = 1101;
constexpr int IDC_MAXIMIZE = 1102;
constexpr int IDC_RESTORE = 1103;
constexpr int IDC_EXIT = 1104;
constexpr int IDC_CLEAR_PICTURE = 1105;
constexpr int IDC_BROWSE_PICTURE = 1106;
constexpr int IDC_CLEAR_AUDIO = 1107;
constexpr int IDC_BROWSE_AUDIO = 1108;
constexpr int IDC_TEXT_OFF = 1109;
constexpr int IDC_ADD_TEXT = 1110;
constexpr int IDC_PICTURE_BOX = 1111;
constexpr int IDC_PLAY = 1112;
constexpr int IDC_PAUSE = 1113;
constexpr int IDC_SAVE_AS = 1114;
constexpr int IDC_PATH_EDIT = 1115;
constexpr int IDC_CREATE = 1116;
constexpr int IDC_OPTIONS = 1117;
constexpr int IDC_HELP = 1118;

// The skin bitmaps of the main window.
constexpr int IDB_SKIN_TITLE = 1500;
constexpr int IDB_SKIN_PREVIEW_TAB = 1501;
constexpr int IDB_SKIN_FRAME_TOP_LEFT = 1502;
constexpr int IDB_SKIN_FRAME_TOP_RIGHT = 1503;
constexpr int IDB_SKIN_FRAME_BOTTOM_RIGHT = 1504;
constexpr int IDB_SKIN_FRAME_BOTTOM_LEFT = 1505;
constexpr int IDB_SKIN_FRAME_TOP = 1506;
constexpr int IDB_SKIN_FRAME_RIGHT = 1507;
constexpr int IDB_SKIN_FRAME_BOTTOM = 1508;
constexpr int IDB_SKIN_FRAME_LEFT = 1509;

// The size menu (1200); the keys 1 to 4 reach its four size commands.
constexpr int IDR_SIZE_MENU = 1200;
constexpr int ID_SIZE_720P = 1201;
constexpr int ID_SIZE_480P = 1202;
constexpr int ID_SIZE_360P = 1203;
constexpr int ID_SIZE_240P = 1204;
constexpr int ID_VIEW_ACTUAL_SIZE = 1205;

// The playback menu (1300).
constexpr int IDR_PLAYBACK_MENU = 1300;
constexpr int ID_RESTART_PLAYBACK = 1301;
constexpr int ID_STOP_PLAYBACK = 1302;

// Template 202: the default folders and options dialog.
constexpr int IDD_DEFAULT_FILE_LOCATIONS = 202;
constexpr int IDC_PICTURE_FOLDER = 1800;
constexpr int IDC_BROWSE_PICTURE_FOLDER = 1801;
constexpr int IDC_AUDIO_FOLDER = 1802;
constexpr int IDC_BROWSE_AUDIO_FOLDER = 1803;
constexpr int IDC_DESTINATION_FOLDER = 1804;
constexpr int IDC_BROWSE_DESTINATION_FOLDER = 1805;
constexpr int IDC_AUTO_PLAY = 1806;

// Template 205: the actual-size viewer, a window without controls.
constexpr int IDD_ACTUAL_SIZE = 205;

// Template 204: the text dialog.
constexpr int IDD_TEXT_DIALOG = 204;
constexpr int IDC_TEXT_FONT = 1900;
constexpr int IDC_TEXT_POINT_SIZE = 1901;
constexpr int IDC_TEXT_COLOR = 1902;
constexpr int IDC_TEXT_EDIT = 1903;
constexpr int IDC_TEXT_X = 1904;
constexpr int IDC_TEXT_Y = 1905;
constexpr int IDC_TEXT_PLACEMENT_FIRST = 1906; // nine, row by row from the top left
constexpr int IDC_TEXT_PLACEMENT_LAST = 1914;
constexpr int IDC_TEXT_SHADOW = 1915;
constexpr int IDC_TEXT_SHADOW_COLOR = 1916;
constexpr int IDC_TEXT_SHADOW_DX = 1917;
constexpr int IDC_TEXT_SHADOW_DY = 1918;
constexpr int IDC_TEXT_SHADOW_COLOR_LABEL = 1919;
constexpr int IDC_TEXT_SHADOW_DX_LABEL = 1920;
constexpr int IDC_TEXT_SHADOW_DY_LABEL = 1921;

// The help menu (1400); 1404 and 1408 are its separators.
constexpr int IDR_HELP_MENU = 1400;
constexpr int ID_HELP_USER_GUIDE = 1401;
constexpr int ID_HELP_TRAINING_VIDEOS = 1402;
constexpr int ID_HELP_HELP_DESK = 1403;
constexpr int ID_HELP_IMAGEMAGICK = 1405;
constexpr int ID_HELP_FFMPEG = 1406;
constexpr int ID_HELP_FFPLAY = 1407;
constexpr int ID_HELP_ABOUT = 1409;
