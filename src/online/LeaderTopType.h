#pragma once

namespace nebrix {

// Which star board a ranking panel shows.
enum class LeaderTopType { Manualy = 0, Monthly = 1, Daily = 2 };

}  // namespace nebrix
