#pragma once
// The start of the import run from the login-name and class steps: the start
// button of the import window is pressed once, after the calling handler has
// returned and its window has closed, whatever window has the focus then.

// Queues one press of cmdStart of frmImportUserText. Does nothing when the
// window or its button is gone by then, or the button is disabled.
void ImportLaufStarten();
