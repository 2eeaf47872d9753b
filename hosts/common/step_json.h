// A step as one line of JSON: the headless host's step log (ORVELANT_STEPS)
// and what the browser host hands the page. Texts go out in UTF-8; members
// always in the same order, so the same step gives the same line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/interface/step_view.h"

namespace svc::host {

// {"t":12.345678,"program":"LUMARO","step":"main_screen","question":false,
//  "keys":[{"keys":"Down","label":"Land"}],
//  "regions":[{"name":"flag_2","box":[18,76,102,125],"text":"Flagge Lettlands","keys":"Down"}],
//  "texts":[{"name":"fact_sheet","text":"Lettland"}]}
// without a line end. "t" (seconds, six decimals) only when a time is given;
// a region's "scale" only when it is one, its "far" members only where given.
std::string step_json(const StepView& step, std::string_view program, std::optional<double> seconds = std::nullopt);

}  // namespace svc::host
