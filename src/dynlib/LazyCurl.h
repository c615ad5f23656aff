// libcurl's functions, opened at their first call (dynlib/LazyLibrary.h): only a request to a
// server needs them.
// The build includes this header first in the sources that call the library; a function not
// listed here is a link error, never a silent load.
#pragma once

// curl.h wraps these two in macros of their own (type checks); the lazy ones take their place.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include "dynlib/LazyLibrary.h"

#undef curl_easy_setopt
#undef curl_easy_getinfo

#define curl_easy_cleanup NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_cleanup)
#define curl_easy_getinfo NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_getinfo)
#define curl_easy_init NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_init)
#define curl_easy_perform NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_perform)
#define curl_easy_setopt NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_setopt)
#define curl_easy_strerror NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_easy_strerror)
#define curl_global_init NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_global_init)
#define curl_slist_append NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_slist_append)
#define curl_slist_free_all NEBRIX_LAZY(::nebrix::dynlib::kCurl, curl_slist_free_all)
