/*
 * One process-wide set of form hooks, made on the first call.
 */
#include "host/PaneFormsU.h"

TZuPaneForms& PaneForms()
{
    static TZuPaneForms forms;
    return forms;
}
