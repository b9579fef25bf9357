// The reader of the web page's address (the part after '#'): whatever it reads, the
// link the page writes for those values reads back to them, with nothing left over;
// the evidence panel, when asked for, opens at one of its choices of trials.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "evidence/evidence_view.h"
#include "sim/choices.h"
#include "web/page_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    const PageAddress read = ReadPageAddress({reinterpret_cast<const char*>(data), size});

    std::string link;
    const auto add = [&link](std::string_view part) {
        link += link.empty() ? "" : "&";
        link += part;
    };
    if (read.seed) {
        add("seed=" + std::to_string(*read.seed));
    }
    if (read.model) {
        add("model=" + std::string(ModelName(*read.model)));
    }
    if (read.sets) {
        add("sets=" + std::string(SetsName(*read.sets)));
    }
    if (read.explore) {
        add("explore=" + std::string(ExploreModelName(*read.explore)));
    }
    // The evidence panel opens at one of its luck chart's choices of trials, or not at all.
    if (read.evidenceTrials) {
        if (std::find(kLuckTrialChoices.begin(), kLuckTrialChoices.end(), *read.evidenceTrials) ==
            kLuckTrialChoices.end()) {
            std::fprintf(stderr, "the panel opens at %llu trials, not a choice\n",
                         static_cast<unsigned long long>(*read.evidenceTrials));
            std::abort();
        }
        add("evidence=" + std::to_string(*read.evidenceTrials));
    }
    // The explorer's writer gives each part it is handed.
    Experiment experiment;
    experiment.setWeights = read.setWeights.value_or(experiment.setWeights);
    experiment.angles = read.angles.value_or(experiment.angles);
    experiment.leftWeights = read.leftWeights.value_or(experiment.leftWeights);
    experiment.rightWeights = read.rightWeights.value_or(experiment.rightWeights);
    experiment.efficiency = read.efficiency.value_or(experiment.efficiency);
    const std::string explore = ExploreAddressFragment(ExploreModel::kDetection, experiment) + "&" +
                                ExploreAddressFragment(ExploreModel::kSets, experiment)
                                    .substr(std::string("explore=sets&").size());
    const PageAddress parts = ReadPageAddress(explore);
    if (parts.setWeights != experiment.setWeights || parts.angles != experiment.angles ||
        parts.leftWeights != experiment.leftWeights ||
        parts.rightWeights != experiment.rightWeights ||
        parts.efficiency != experiment.efficiency) {
        std::fprintf(stderr, "the explorer's link '%s' does not read back\n", explore.c_str());
        std::abort();
    }
    const PageAddress again = ReadPageAddress(link);
    if (again.seed != read.seed || again.model != read.model || again.sets != read.sets ||
        again.explore != read.explore || again.evidenceTrials != read.evidenceTrials ||
        !again.unreadable.empty()) {
        std::fprintf(stderr, "the link '%s' does not read back to what it was written for\n",
                     link.c_str());
        std::abort();
    }
    return 0;
}
