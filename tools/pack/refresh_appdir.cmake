# Copies the packed content FROM into the program folder TO: each folder the
# packer made replaces the one of the same name, and what the program wrote
# elsewhere in TO (its alias registry) stays.
file(GLOB entries RELATIVE ${FROM} ${FROM}/*)
foreach(entry IN LISTS entries)
  file(REMOVE_RECURSE ${TO}/${entry})
endforeach()
file(MAKE_DIRECTORY ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
