#pragma once

// The pages and plain GET services of nebrix-server beside POST /v1/<op>:
//   GET /json                        the caller's country (IP geolocation)
//   GET /dashboard                   the analytics dashboard
//   GET /platform/achievements       ?player=ID   the games platform's achievements screen
//   GET /platform/leaderboard        ?player=ID&board=ID   its leaderboard screen

namespace httplib {
class Server;
}

namespace nebrix::backend {
class Api;
}

namespace nebrix::server {

void MountServiceRoutes(httplib::Server& http, backend::Api& api);

}  // namespace nebrix::server
