#pragma once

// The operator's commands of nebrix-server beside "serve":
//   nebrix-server config set KEY VALUE | get KEY | unset KEY | list | load FILE   --db URL
//   nebrix-server analytics --db URL
// Each answers 0 on success, 1 when the store fails or a value is missing, 2 on bad usage.

#include <cstdio>
#include <string>
#include <vector>

namespace nebrix::server {

int ConfigCommand(const std::vector<std::string>& args, std::FILE* out);
int AnalyticsCommand(const std::vector<std::string>& args, std::FILE* out);

}  // namespace nebrix::server
