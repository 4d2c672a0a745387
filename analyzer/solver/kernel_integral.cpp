/*
 * Out-of-line definitions of the kernel-integral planner and integrator. Each forwards its
 * arguments unchanged to the inline versions in kernel_detail, so every caller gets the same
 * arithmetic as the inlined near-field paths.
 */
#include "analyzer/solver/kernel_integral.h"

#include "analyzer/solver/kernel_integral_inline.h"

namespace vorelix::analyzer {

IntervalPlan plan_interval(const Model& model, const Constants& constants, Vec3 rel_start,
                           Vec3 rel_end, Real fraction, int wire, IntervalKind kind, int obs_pulse,
                           int src_pulse) {
  return kernel_detail::make_plan(model, constants, rel_start, rel_end, fraction, wire, kind,
                                  obs_pulse, src_pulse);
}

Complex integrate_interval(const Model& model, const Constants& constants, Vec3 rel_start,
                           Vec3 rel_end, Real fraction, int wire, int image_sign, IntervalKind kind,
                           int obs_pulse, int src_pulse) {
  // The plan is worked out again inside, so a result from plan_interval is never fed in here.
  return kernel_detail::integrate_interval_inline(model, constants, rel_start, rel_end, fraction,
                                                  wire, image_sign, kind, obs_pulse, src_pulse);
}

}  // namespace vorelix::analyzer
