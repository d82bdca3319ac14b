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
