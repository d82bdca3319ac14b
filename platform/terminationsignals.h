#pragma once

// Makes a program ended by SIGTERM, SIGHUP or SIGINT (a kill, a closed
// terminal, Ctrl+C, a logout) end its running tools and remove its working
// files before it ends by that signal. The work is done from the event loop,
// which the tool runner keeps turning while a tool runs. The same is done at
// exit(), which is how the toolkit ends a program that lost its display.
// Call once the application object exists; a program that starts tools or
// makes working files before it calls it first then too, so that a signal
// in between is kept for the event loop rather than end the program at once.
void InstallTerminationHandling();

// Ends the running tools, removes the working files and the instance record,
// and ends the program with status at once, without returning to whatever
// loop is running: for a program whose window has ended while the work of a
// handler still waits on a tool.
[[noreturn]] void EndProgramNow(int status);
