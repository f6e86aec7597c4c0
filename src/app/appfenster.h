#pragma once
// Enters the shared windows of src/app that other folders open by name.
void AppFensterEintragen();
