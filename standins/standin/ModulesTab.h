// The host's Launchpad, Modules tab: what it shows of one module file.  It
// loads the DLL as a data file (none of the module's code runs, its imports
// are not bound), reads the description and the category from the string
// resources with LoadString and unloads it again.
#pragma once

// The Modules tab's own command line, the words after --modules-tab:
//
//   [--dll PATH] [--out FILE] [--checks FILE]
//
// (the DLL named before them, or dllPath, unless --dll names another).
// Writes the tab's entry for the DLL to the transcript, three lines, each
// value quoted, its line breaks and every other byte outside printable
// ASCII escaped (\r, \n, \t, \\, \", \xhh):
//
//   name "VantrelMFD"                 the file name without ".dll"
//   category "MFD modes"              "Miscellaneous" when it has none
//   description "VANTREL MFD:\r\n..." empty when it has none
//
// and to the checks whether each string was there and that no code of the
// module ran.  The answer is the process's exit code: 0 listed, 1 a check
// failed, 2 a wrong command line or a file that does not load as data.
int ModulesTabMain(const char* dllPath, int argc, char** argv);
