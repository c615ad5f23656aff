#include "app/Commands.h"
#include "board/LevelLayout.h"

#include "platform/Resources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace nebrix {

namespace {

constexpr int kLastLevel = 100;

constexpr std::array<const char*, 12> kKindNames = {"",        "Normal",    "Lock",    "Bom",
                                                    "Up",      "Down",      "TwinOne", "TwinTwo",
                                                    "UpDeath", "DownDeath", "Gold",    "Link"};

// The longest chain of covers above any card: how deep the deepest card lies.
int CoverDepth(const LevelLayoutData& layout) {
    const int n = int(layout.cards.size());
    // Cards may list covers in any order; relax until stable (the parser refused cycles).
    std::vector<int> depth(n, 0);
    for (int round = 0; round < n; ++round) {
        bool changed = false;
        for (int i = 0; i < n; ++i)
            for (int b : layout.cards[i].bot)
                if (depth[b] < depth[i] + 1) {
                    depth[b] = depth[i] + 1;
                    changed = true;
                }
        if (!changed) break;
    }
    return n ? *std::max_element(depth.begin(), depth.end()) : 0;
}

struct Loaded {
    int level;
    std::string name;
    bool present = false;
    platform::Result<LevelLayoutData> layout = platform::Result<LevelLayoutData>::Fail("");
};

Loaded Load(int level) {
    Loaded l{level, "Level/Level" + std::to_string(level)};
    auto text = platform::Resources::LoadText(l.name);
    if (!text) return l;
    l.present = true;
    l.layout = ParseLevelLayout(*text, l.name);
    return l;
}

std::vector<int> Levels(const std::vector<std::string>& args, bool& bad) {
    std::vector<int> levels;
    for (size_t i = 1; i < args.size(); ++i) {
        try {
            size_t used = 0;
            int n = std::stoi(args[i], &used);
            if (used != args[i].size() || n < 1) throw std::invalid_argument(args[i]);
            levels.push_back(n);
        } catch (const std::exception&) {
            std::fprintf(stderr, "nebrix levels: '%s' is not a level number\n", args[i].c_str());
            bad = true;
        }
    }
    if (levels.empty())
        for (int n = 1; n <= kLastLevel; ++n) levels.push_back(n);
    return levels;
}

int Check(const std::vector<int>& levels, bool explicitList) {
    int good = 0, broken = 0, missing = 0;
    for (int level : levels) {
        Loaded l = Load(level);
        if (!l.present) {
            ++missing;
            if (explicitList) std::printf("missing %s\n", l.name.c_str());
            continue;
        }
        if (!l.layout.ok()) {
            ++broken;
            std::printf("error   %s\n", l.layout.error().c_str());
            continue;
        }
        ++good;
        std::printf("ok      %s (%zu cards%s)\n", l.name.c_str(), l.layout.value().cards.size(),
                    l.layout.value().hasStack ? ", authored stack" : "");
    }
    std::printf("%d ok, %d broken, %d missing\n", good, broken, missing);
    return broken > 0 || (explicitList && missing > 0) ? 1 : 0;
}

int Stats(const std::vector<int>& levels, bool explicitList) {
    std::printf("%5s %6s %6s %6s %6s %6s  %s\n", "level", "cards", "faceUp", "depth", "random",
                "stack", "kinds");
    int status = 0;
    for (int level : levels) {
        Loaded l = Load(level);
        if (!l.present) {
            if (explicitList) status = 1;
            continue;
        }
        if (!l.layout.ok()) {
            std::printf("%5d  %s\n", level, l.layout.error().c_str());
            status = 1;
            continue;
        }
        const LevelLayoutData& d = l.layout.value();
        std::array<int, 12> kinds{};
        int faceUp = 0;
        for (const auto& c : d.cards) {
            int k = int(c.solvingType);
            if (k > 0 && k < int(kinds.size())) ++kinds[k];
            if (c.isFlip) ++faceUp;
        }
        std::string kindText;
        for (size_t k = 2; k < kinds.size(); ++k)
            if (kinds[k])
                kindText += std::string(kindText.empty() ? "" : " ") + kKindNames[k] + "x" +
                            std::to_string(kinds[k]);
        std::string stack = d.hasStack ? std::to_string(d.stack.size()) : "gen";
        std::printf("%5d %6zu %6d %6d %6s %6s  %s\n", level, d.cards.size(), faceUp, CoverDepth(d),
                    d.isRandomCard ? "yes" : "no", stack.c_str(),
                    kindText.empty() ? "-" : kindText.c_str());
    }
    return status;
}

}  // namespace

int RunLevels(const AppOptions& options, const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "check" && args[0] != "stats")) {
        std::fprintf(stderr, "nebrix levels: expected 'check' or 'stats' [LEVEL...]\n");
        return 2;
    }
    platform::Resources::SetRoot(platform::Resources::FindAssetsDir(nullptr, options.assets));
    bool bad = false;
    std::vector<int> levels = Levels(args, bad);
    if (bad) return 2;
    bool explicitList = args.size() > 1;
    return args[0] == "check" ? Check(levels, explicitList) : Stats(levels, explicitList);
}

}  // namespace nebrix
