// Placeholder until the post-processor is built.
namespace vorelix {}
