#pragma once

// Plays the player's browser on the sign-in provider's page: loads the authorize address, reads
// the form the page shows and posts an answer with the page's cookies, then (if asked) follows
// the redirect to the app's loopback listener, as a browser would.

#include <httplib.h>

#include <map>
#include <regex>
#include <string>

namespace nebrix::testing {

class SocialPageClient {
public:
    struct Page {
        int status = 0;
        std::string html;
        std::map<std::string, std::string> hidden;  // the form's hidden fields
    };
    struct Posted {
        int status = 0;
        std::string location;  // the 303's target
        std::string html;
    };

    // url: "http://127.0.0.1:PORT/oauth/authorize?..."
    Page Open(const std::string& url) {
        Split(url, origin_, path_);
        httplib::Client client(origin_);
        client.set_read_timeout(10, 0);
        Page page;
        auto res = client.Get(path_.c_str(), CookieHeader());
        if (!res) return page;
        Keep(*res);
        page.status = res->status;
        page.html = res->body;
        static const std::regex hidden(
            R"re(<input type="hidden" name="([a-z_]+)" value="([^"]*)">)re");
        for (std::sregex_iterator it(page.html.begin(), page.html.end(), hidden), end; it != end;
             ++it)
            page.hidden[(*it)[1]] = Unescape((*it)[2]);
        last_ = page;
        return page;
    }

    // Answers the last page: decision "allow" or "cancel"; extra fields replace the form's.
    Posted Answer(const std::string& decision, const std::string& name, int avatar,
                  std::map<std::string, std::string> replace = {}) {
        httplib::Params form(last_.hidden.begin(), last_.hidden.end());
        for (auto& [k, v] : replace) {
            form.erase(k);
            form.emplace(k, v);
        }
        form.emplace("decision", decision);
        form.emplace("name", name);
        form.emplace("avatar", std::to_string(avatar));
        httplib::Client client(origin_);
        client.set_read_timeout(10, 0);
        Posted posted;
        auto res = client.Post("/oauth/authorize", CookieHeader(), form);
        if (!res) return posted;
        Keep(*res);
        posted.status = res->status;
        posted.location = res->get_header_value("Location");
        posted.html = res->body;
        return posted;
    }

    // GET of a redirect target (the app's listener); the status, 0 when nothing answered.
    static int Follow(const std::string& location, std::string* body = nullptr) {
        std::string origin, path;
        Split(location, origin, path);
        httplib::Client client(origin);
        client.set_read_timeout(10, 0);
        auto res = client.Get(path.c_str());
        if (!res) return 0;
        if (body) *body = res->body;
        return res->status;
    }

    // The value of one query parameter of an address, decoded.
    static std::string QueryParam(const std::string& url, const std::string& key) {
        auto q = url.find('?');
        if (q == std::string::npos) return "";
        httplib::Params params;
        httplib::detail::parse_query_text(url.substr(q + 1), params);
        auto it = params.find(key);
        return it == params.end() ? "" : it->second;
    }

    std::map<std::string, std::string> cookies;

private:
    static void Split(const std::string& url, std::string& origin, std::string& path) {
        auto slash = url.find('/', url.find("://") + 3);
        origin = url.substr(0, slash);
        path = slash == std::string::npos ? "/" : url.substr(slash);
    }
    static std::string Unescape(std::string s) {
        for (auto [from, to] : {std::pair{"&quot;", "\""},
                                {"&#39;", "'"},
                                {"&lt;", "<"},
                                {"&gt;", ">"},
                                {"&amp;", "&"}}) {
            for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
                s.replace(at, std::string(from).size(), to);
        }
        return s;
    }
    httplib::Headers CookieHeader() const {
        std::string all;
        for (const auto& [k, v] : cookies) all += (all.empty() ? "" : "; ") + k + "=" + v;
        httplib::Headers h;
        if (!all.empty()) h.emplace("Cookie", all);
        return h;
    }
    void Keep(const httplib::Response& res) {
        for (auto it = res.headers.find("Set-Cookie");
             it != res.headers.end() && it->first == "Set-Cookie"; ++it) {
            std::string c = it->second.substr(0, it->second.find(';'));
            auto eq = c.find('=');
            if (eq != std::string::npos) cookies[c.substr(0, eq)] = c.substr(eq + 1);
        }
    }

    std::string origin_, path_;
    Page last_;
};

}  // namespace nebrix::testing
