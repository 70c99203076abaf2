// Temporary: the PDF layer calls the engine uses, until the layer declares them.
#pragma once
#include "pdf/pdf.h"

// Left incomplete here: the engine handles it only through pointers.
struct PDF;
PDF* PDF_new();
void PDF_delete(PDF* p);
int PDF_get_errnum(PDF* p);
const char* PDF_get_errmsg(PDF* p);
// The scratch document passes an empty name, length 0 and an empty option list.
int PDF_begin_document(PDF* p, const char* filename, int len, const char* optlist);
void PDF_close(PDF* p);
void PDF_set_parameter(PDF* p, const char* key, const char* value);
void PDF_set_value(PDF* p, const char* key, double value);
void PDF_set_info(PDF* p, const char* key, const char* value);
// Sizes in points; the scratch page uses 595 x 842.
void PDF_begin_page(PDF* p, double width, double height);
void PDF_end_page(PDF* p);
int PDF_load_image(PDF* p, const char* imagetype, const char* filename, int len, const char* optlist);
void PDF_fit_image(PDF* p, int image, double x, double y, const char* optlist);
void PDF_close_image(PDF* p, int image);
