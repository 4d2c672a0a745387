// What a feed line of characteristic impedance z0 sees in a source
// impedance R + jX: magnitude and phase of Z, the standing-wave ratio and the
// return loss.  Worked in double precision from the reported R and X.
#pragma once

namespace vorelix::sweep {

struct MatchFigures {
  double z_magnitude = 0;  // ohms
  double z_phase_deg = 0;  // atan2(X, R) in degrees
  // |G| = |Z - z0| / |Z + z0|; SWR = (1 + |G|) / (1 - |G|), infinite when
  // |G| >= 1 (R <= 0); return loss -20 log10 |G| dB, infinite for a match.
  double reflection = 0;
  double swr = 0;
  double return_loss_db = 0;
};

MatchFigures match_figures(double r, double x, double z0);

}  // namespace vorelix::sweep
