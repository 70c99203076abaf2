// The program's entry point.
#include "app/ui/CVelmoraApp.h"

wxIMPLEMENT_APP(CVelmoraApp);
