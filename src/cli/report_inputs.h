#pragma once

#include <string>
#include <vector>

namespace kvt::cli {

// The configuration files a report is made of.
struct ReportInputs {
  // In file-name order, each file once whatever names it was given by.
  std::vector<std::string> files;
  // False when a folder could not be read.
  bool all_read = true;
};

// The files `paths` name: a file as given, a folder's .kvc files (.KVC too) directly in it. A
// file given twice, under any names (./a.kvc, x/../a.kvc, a link), is taken once. A folder that
// cannot be read, or holds no configuration file, is said on standard error.
ReportInputs report_inputs(const std::vector<std::string>& paths);

}  // namespace kvt::cli
