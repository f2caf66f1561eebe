/*
 * Assembles and factorises the stiffness matrix once in the constructor, then solves blocks of
 * load cases against that factor. Each step that cannot go on sets failure_ and returns, and
 * SolveCases then gives an empty vector.
 */
#include "solve/linear_analysis.h"

#include "solve/cholmod_library.h"
#include "solve/report_numbers.h"
#include "structure/frame_loads.h"

LinearAnalysis::LinearAnalysis(const NumericFrame& frame, double poisson) : frame_(frame), members_(frame, poisson) {
  stiffness_ = AssembleFrameStiffness(members_);
  if (!stiffness_ || stiffness_->leftOut) {
    failure_ = "i dati del telaio non sono completi: nessun risultato";
    return;
  }
  // Must come before the factorisation: the CHOLMOD wrappers throw a fatal error when their
  // function cannot be found.
  if (const std::string& missing = CholmodLoadFailure(); !missing.empty()) {
    failure_ = "la libreria della fattorizzazione non si carica (" + missing + "): nessun risultato";
    return;
  }
  factorisation_ = std::make_unique<StiffnessFactorisation>(stiffness_->matrix);
  stiffness_->matrix = Eigen::SparseMatrix<double>();  // the factor holds all the cases need
  // The condition is asked for only after a successful factorisation. A low value only warns: an
  // estimate of 1e-12 still gives results.
  if (!factorisation_->succeeded()) {
    failure_ = "la matrice di rigidezza non è definita positiva (telaio labile o mal condizionato): nessun risultato";
  } else if (factorisation_->reciprocalCondition() < kIllConditioned) {
    conditionWarning_ = "la matrice di rigidezza è mal condizionata (1/cond stimato " +
                        SignificantNumber(factorisation_->reciprocalCondition(), 2) +
                        "): i risultati possono avere poche cifre esatte";
  }
}

// Each case is one column of the right-hand side. The results point to members_ and the unknowns
// held here, so they must not outlive this analysis.
std::vector<CaseResults> LinearAnalysis::SolveCases(int first, int count) const {
  std::vector<CaseResults> results;
  if (failure_) return results;
  const FrameUnknowns& unknowns = stiffness_->unknowns;
  Eigen::MatrixXd loads(unknowns.count(), count);
  for (int k = 0; k < count; ++k) {
    const NumericLoadCase& loadCase = frame_.loadCase(first + k);
    loads.col(k) = LoadVector(members_, unknowns, loadCase, MemberLoadsOf(frame_, loadCase));
  }
  const Eigen::MatrixXd displacements = factorisation_->Solve(loads);
  results.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) results.emplace_back(members_, unknowns, first + k, displacements.col(k));
  return results;
}
