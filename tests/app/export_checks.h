#pragma once

#include "app/export_job.h"
#include "app/tform1.h"

// Whether one of the window's background saves is still under way.
inline bool Exporting(const TForm1& form)
{
    return !form.findChildren<app::ExportJob*>().isEmpty();
}
