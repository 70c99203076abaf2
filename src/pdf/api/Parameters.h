// The keys of PDF_set_parameter, PDF_set_value and PDF_get_value, as tables.
#pragma once
#include <string>

struct PDF;

namespace velmora::pdf {

// Throw kBadParameter for an unknown key, kWrongScope where the key is not allowed now.
void SetParameter(PDF& p, const std::string& key, const std::string& value);
void SetValue(PDF& p, const std::string& key, double value);
double GetValue(PDF& p, const std::string& key, double modifier);

}  // namespace velmora::pdf
