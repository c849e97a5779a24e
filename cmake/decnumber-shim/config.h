/* Stand-in for the configure header that decNumber's GCC copy expects.
   Nothing needs configuring: the library is built for this host's byte order,
   which it detects itself wherever it matters. */
