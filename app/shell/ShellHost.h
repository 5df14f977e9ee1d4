// The shell's side of the host the pages and dialogs reach (AppHost.h): the
// program's document and its main view, looked up when asked, so it follows
// both as they come and go. Without a main view it answers as the plain host.
#pragma once

// Makes the shell's host the program's host; the document and the main view
// call it when they are made.
void InstallShellHost();
