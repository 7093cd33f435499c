// Resource identifiers, shared by the resource script and the code.
#pragma once

#define IDI_TAVIK 1
#define IDB_TABS 100
#define IDI_OPEN 101
#define IDI_WEB 102
#define IDI_ADD 103
#define IDI_DELETE 104
#define IDI_APPLY 105
#define IDI_HELP 106
#define IDI_EXE 107
#define IDI_DESK 108
#define IDB_BANNER 109

// The one-line input box.
#define IDD_INPUTBOX 200
#define IDC_INPUT_PROMPT 201
#define IDC_INPUT_EDIT 202
