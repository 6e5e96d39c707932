#include "link/port_error.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace kvt {

PortProblem classify_open_failure(OpenRefusal refusal, int access_errno) {
  if (refusal == OpenRefusal::NotFound || access_errno == ENOENT || access_errno == ENOTDIR) {
    return PortProblem::NoSuchDevice;
  }
  if (access_errno == EACCES || access_errno == EPERM || access_errno == EROFS) {
    return PortProblem::PermissionDenied;
  }
  // The user may read and write the device, yet the port layer refused for permission: the
  // device is locked or held exclusively by another program.
  if (refusal == OpenRefusal::Permission) return PortProblem::InUse;
  return PortProblem::OtherOpenFailure;
}

std::string group_of(const std::string& device) {
  struct stat status {};
  if (::stat(device.c_str(), &status) != 0) return {};
  group entry{};
  group* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getgrgid_r(status.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->gr_name;
  }
  return std::to_string(status.st_gid);
}

bool is_open_refusal(PortProblem problem) {
  return problem != PortProblem::FailedWhileOpen && problem != PortProblem::OpenInAnotherProgram;
}

}  // namespace kvt
