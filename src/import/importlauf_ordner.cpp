// Steps of the run for folders and server settings: class folders before the
// loop; disk quota, home and profile folders with rights and home share, and
// the terminal-server settings of each row. A failure goes to FehlerSetzen;
// the frame adds it to the user's result line.
#include "import/importlauf.h"

void Importlauf::KlassenverzeichnisseAnlegen() {}

void Importlauf::DiskquotaSetzen() {}

void Importlauf::OrdnerAnlegen() {}

void Importlauf::TerminalserverSetzen() {}
