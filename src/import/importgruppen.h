#pragma once
// The groups of a domain as the import settings list them: the group choice
// shared by the windows reads them (DomaenenGruppen).

#include "app/gruppenauswahl.h"
