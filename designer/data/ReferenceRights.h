#pragma once
#include <functional>

// Whether the logged-in user may add to the reference data, such as a new painting colour typed
// in its dialog. The users' rights answer it once they are loaded; until then nobody may.
bool MayEditReferenceData();

// Installs the answer (none withdraws it).
void SetReferenceDataRight(std::function<bool()> check);
