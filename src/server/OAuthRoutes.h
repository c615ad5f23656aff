#pragma once

// The sign-in provider over HTTP, beside the /v1/ calls of the same server:
//   GET  /oauth/authorize          the consent page (or the error back to the app)
//   POST /oauth/authorize          the page's answer: a 303 to the app's loopback address
//   POST /oauth/token              code + PKCE verifier -> access token (form-encoded, RFC 6749)
//   GET  /graph/me?fields=name     the user's name (Authorization: Bearer)
//   GET  /graph/me/picture, /graph/<user id>/picture   the user's picture, a PNG
//   GET  /oauth/avatars/<n>.png    the pictures the page offers
// Codes, tokens and verifiers travel in query strings, bodies and headers, none of which the
// server's request log writes.

namespace httplib {
class Server;
}

namespace nebrix::backend {
class OAuthProvider;
}

namespace nebrix::server {

void MountOAuthRoutes(httplib::Server& http, backend::OAuthProvider& provider);

}  // namespace nebrix::server
