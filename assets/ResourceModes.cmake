# Run as the asset build's last step (cmake -DROOT=DIR -P ResourceModes.cmake): the resource
# tree is read by whoever runs or serves the game, not only by the user who built it, so every
# file is 0644 and every folder 0755, whatever the umask or the tools' own temporary files
# (mkstemp's are 0600) left them as.
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "ResourceModes.cmake: no resource tree at '${ROOT}'")
endif()
file(CHMOD_RECURSE "${ROOT}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
