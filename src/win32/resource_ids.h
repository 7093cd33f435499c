// Resource identifiers, shared by the resource script and the code.
#pragma once

#define IDI_TAVIK 1
#define IDI_OPEN 101
#define IDI_WEB 102
#define IDI_ADD 103
#define IDI_DELETE 104
#define IDI_APPLY 105
#define IDI_HELP 106
#define IDI_EXE 107
#define IDI_DESK 108
// The page images of the tab strip, in page order (consecutive ids).
#define IDI_PAGE0 110
#define IDI_PAGE1 111
#define IDI_PAGE2 112
#define IDI_PAGE3 113
#define IDI_PAGE4 114

// The desktop clock: digit bitmaps 0 to 9 (consecutive ids) and the background. Its chime is
// the WAVE resource named "HELLO".
#define IDB_CLOCK_DIGIT0 300
#define IDB_CLOCK_DIGIT1 301
#define IDB_CLOCK_DIGIT2 302
#define IDB_CLOCK_DIGIT3 303
#define IDB_CLOCK_DIGIT4 304
#define IDB_CLOCK_DIGIT5 305
#define IDB_CLOCK_DIGIT6 306
#define IDB_CLOCK_DIGIT7 307
#define IDB_CLOCK_DIGIT8 308
#define IDB_CLOCK_DIGIT9 309
#define IDB_CLOCK_BACKGROUND 310

// The one-line input box.
#define IDD_INPUTBOX 200
#define IDC_INPUT_PROMPT 201
#define IDC_INPUT_EDIT 202
